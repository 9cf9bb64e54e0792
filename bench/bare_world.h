// Bullet's own dynamics world with the switches the game's world uses: no
// continuous collision, no predictive contacts and no motion prediction (the
// game reads none of them); damping stays Bullet's. The benchmarks' bare worlds,
// which stand for what Bullet alone costs, are made of it.
#pragma once

#include <btBulletDynamicsCommon.h>

class BareDynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  BareDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                    btCollisionConfiguration* configuration)
      : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
    getDispatchInfo().m_useContinuous = false;
  }

 protected:
  void predictUnconstraintMotion(btScalar step) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* b = m_nonStaticRigidBodies[i];
      if (!b->isStaticOrKinematicObject() && b->isActive()) b->applyDamping(step);
    }
  }
  void createPredictiveContacts(btScalar) override {}
};

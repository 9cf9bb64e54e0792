// The network benchmark scene `net_bench` (bench/net_bench.sh): the server
// moves 20 objects without pause; a client's probe compares every followed
// object with where the server had it at the server time the client shows,
// and reads the traffic it received. And the trail the networked battle's
// benchmark (bench/versus_bench.sh) compares between a host and its clients.
#pragma once

#include <string>
#include <vector>

#include "platform/core/type_builder.h"
#include "platform/net/network_behaviour.h"

namespace net_test {

// Moves on its own circle as a function of server time alone, so a client can
// work out where the server had it at any moment.
class NetBenchMover : public net::NetworkBehaviour {
 public:
  int index = 0;  // synchronised in the initial state

  static void Reflect(engine::TypeBuilder<NetBenchMover>& t) { t.field("index", &NetBenchMover::index); }
  static engine::Vector3 PositionAt(int index, double serverTime);

  void Update() override;
  bool OnSerialize(net::NetWriter& w, bool initialState) override;
  void OnDeserialize(net::NetReader& r, bool initialState) override;
};

// Spawns the movers on the server.
class NetBenchSpawner : public net::NetworkBehaviour {
 public:
  engine::TemplateRef mover;
  int count = 20;

  static void Reflect(engine::TypeBuilder<NetBenchSpawner>& t) {
    t.field("mover", &NetBenchSpawner::mover).field("count", &NetBenchSpawner::count);
  }
  void OnStartServer() override;
};

// On a client: position error of the followers and the traffic received.
class NetBenchProbe : public engine::Component {
 public:
  float warmUp = 2;  // seconds before measuring
  int samples = 0;
  float meanError = 0;
  float p95Error = 0;
  float maxError = 0;
  float payloadKbps = 0;  // layer bytes received from the host, kilobits per second
  float wireKbps = 0;     // the same with ENet, UDP and IP headers

  static void Reflect(engine::TypeBuilder<NetBenchProbe>& t) {
    t.field("warmUp", &NetBenchProbe::warmUp)
        .field("samples", &NetBenchProbe::samples)
        .field("meanError", &NetBenchProbe::meanError)
        .field("p95Error", &NetBenchProbe::p95Error)
        .field("maxError", &NetBenchProbe::maxError)
        .field("payloadKbps", &NetBenchProbe::payloadKbps)
        .field("wireKbps", &NetBenchProbe::wireKbps);
  }
  void LateUpdate() override;
  void OnDestroy() override { Summarise(); }

 private:
  void Summarise();
  std::vector<float> errors_;
  double startTime_ = -1;
  double startPayload_ = 0, startWire_ = 0;
};

// Every synchronised transform's pose over time, in the dump: on the machine that
// decides it at the server time of the frame, on a follower at the server time it
// shows. The benchmark compares a client's trail with its host's.
class NetBenchTrail : public engine::Component {
 public:
  float warmUp = 3;   // seconds before recording
  float length = 20;  // seconds recorded
  std::string objectName;      // only the transforms of objects of this name (empty: all)
  std::vector<float> samples;  // netId, server time, x, y, z for each pose

  static void Reflect(engine::TypeBuilder<NetBenchTrail>& t) {
    t.field("warmUp", &NetBenchTrail::warmUp)
        .field("length", &NetBenchTrail::length)
        .field("objectName", &NetBenchTrail::objectName)
        .field("samples", &NetBenchTrail::samples);
  }
  void LateUpdate() override;
};

}  // namespace net_test

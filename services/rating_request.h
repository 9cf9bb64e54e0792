// RatingRequest: asks the player to rate the game once enough games are
// finished and enough days have passed since the first start. Battles count
// through the battle's play-state event; the golf screen counts golf games at
// their game-over. One per process; survives scene loads. The clock is
// WallClock, which tests set.
//
// Stored: "VELTRO_RATE_FIRST_START" (seconds since 1970, decimal text),
// "VELTRO_RATE_GAMES" (games finished), "VELTRO_RATE_ASK_AT" (the game count
// from which to ask), "VELTRO_RATE_NEVER" (1: rated or declined for good).
#pragma once

#include "platform/core/event.h"
#include "platform/core/type_builder.h"
#include "services/service.h"

namespace Veltro {

class RatingRequest : public Service<RatingRequest> {
 public:
  static constexpr const char* kFirstStartKey = "VELTRO_RATE_FIRST_START";
  static constexpr const char* kGamesKey = "VELTRO_RATE_GAMES";
  static constexpr const char* kAskAtKey = "VELTRO_RATE_ASK_AT";
  static constexpr const char* kNeverKey = "VELTRO_RATE_NEVER";

  int gamesBeforeAsking = 5;
  int daysBeforeAsking = 3;

  static void Reflect(engine::TypeBuilder<RatingRequest>& t) {
    t.field("gamesBeforeAsking", &RatingRequest::gamesBeforeAsking)
        .field("daysBeforeAsking", &RatingRequest::daysBeforeAsking);
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void GameFinished();
  bool ShouldAsk() const;
  int gamesFinished() const;

  // The popup's answers. Rate opens the store page and, like Never, ends the asking.
  void Rate();
  void Later();
  void Never();

 private:
  engine::EventToken battleToken_;
};

}  // namespace Veltro

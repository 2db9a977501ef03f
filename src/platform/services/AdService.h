#pragma once
// The full-screen advert service, as our own house-advert layer: no network, and nothing about the
// player is ever passed in. A shown advert is a card that the front end draws over the game until
// the player closes it; headless, the requests are recorded for tests.
#include <string>

namespace ss {

class Log;

class AdService {
 public:
  explicit AdService(Log& log) : log_(&log) {}

  /// May be called repeatedly; the last call's values hold.
  void Initialize(const std::string& gameId, bool testMode);
  /// Shows the placement's card when initialised; otherwise logs and shows nothing.
  void Show(const std::string& placementId);

  bool Initialized() const { return initialized_; }
  const std::string& GameId() const { return gameId_; }
  bool TestMode() const { return testMode_; }
  int InitializeCount() const { return initializeCount_; }
  int ShowCount() const { return showCount_; }
  const std::string& LastPlacement() const { return lastPlacement_; }

  /// The card on screen, if any; the front end closes it.
  bool CardVisible() const { return cardVisible_; }
  /// Seconds the card has been shown (the front end advances it with the frame time).
  float cardAge = 0;
  void CloseCard() { cardVisible_ = false; }

 private:
  Log* log_;
  bool initialized_ = false;
  std::string gameId_;
  bool testMode_ = false;
  int initializeCount_ = 0;
  int showCount_ = 0;
  std::string lastPlacement_;
  bool cardVisible_ = false;
};

}  // namespace ss

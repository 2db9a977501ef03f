#pragma once
// The settings record: the player's choices and a few results carried from one scene to the
// next. Scene loads never touch it; only `counter` outlives the program (through the store).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace ss {

class GlobalVariables : public Component {
 public:
  struct Globals {
    static inline int endScore = 0;         ///< score of the round that ended last
    static inline bool relaxedRound = false;  ///< whether the round that started last had no clock
    static inline int colourChosenNum = 8;  ///< paint colour index: 8 rainbow, 6 red, 7 green
    static inline float gameDuration = 0;   ///< round length, seconds
    static inline bool canMultiply = false;
    static inline bool canDivide = false;
    static inline int minAdd = 0, maxAdd = 0;  ///< addition: lowest number drawn, bound (never drawn)
    static inline int minSub = 0, maxSub = 0;
    static inline int minMult = 0, maxMult = 0;
    static inline std::vector<int> multipliers;  ///< second factors offered; filled in place, never replaced
    static inline int minDiv = 0, maxDiv = 0;
    static inline std::vector<int> divisors;  ///< grade 4 dividends are built from these
    static inline int limit = 0;              ///< addition: the largest sum allowed
    static inline bool opAdd = false, opSub = false, opMult = false, opDiv = false;
    static inline int grade = 0;    ///< 1 to 4; 0 until a grade is chosen
    static inline int counter = 0;  ///< rounds started since the last interstitial advert
    /// The page the grown-ups' corner opens on once, when it is built again in a new language.
    static inline int cornerPage = 0;
    /// The child the corner shows when it is built again (0: everyone's), and its message then.
    static inline std::int64_t cornerChild = -1;  ///< -1: the child playing
    static inline std::string cornerMessage;
    /// The child playing (a profile's id); 0 until one is chosen, when the first profile plays.
    static inline std::int64_t profile = 0;
    /// That child's read-aloud choice: 1 on, 0 off, -1 as the grown-ups' setting for the grade.
    static inline int profileReadAloud = -1;

    /// Puts every field back to its program-start value (lists emptied in place). For tests and
    /// for a fresh run inside one process (the soak).
    static void Reset();
  };
};

using Globals = GlobalVariables::Globals;

}  // namespace ss

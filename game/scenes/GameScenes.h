#pragma once
// Every scene the game registers with the engine, in one place: the executable, the benchmarks
// and the tests all see the same list.
namespace ss {

class Engine;

/// Registers the game's scenes. Build index 0 is the first scene a plain start shows.
void RegisterGameScenes(Engine& engine);

}  // namespace ss

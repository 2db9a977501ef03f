#pragma once
// The grown-ups' corner, "GrownUps": a title, a way back to the main menu, three tabs and their
// pages, built from the answer record and the settings as they are when the scene loads.
namespace ss {

class Scene;

void BuildGrownUpsScene(Scene& scene);

}  // namespace ss

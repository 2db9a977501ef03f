#pragma once
// Templates and pieces shared by the round and the tutorial: the character, the bubble group,
// the background piece, the answer sprays and the equation board.
#include "platform/core/Template.h"
#include "platform/core/Vec.h"

namespace ss {

class GameObject;
class Scene;

/// The character tagged "Player": brush sprite, audio source, animator with "Hit", child 0 the
/// muzzle, children 1 to 9 the trails of paints 0 to 8, the face second to last, a glow last.
GameObject& BuildCharacter(Scene& scene, GameObject* parent);

/// A bubble group tagged "BubblePar": three bubbles tagged "Bubble", each a bucket with a
/// number label, a collider and a size class; six paints.
Template BubbleGroupTemplate();

/// The view's width (5.625) and a margin on each side: every background tile is at least this wide.
inline constexpr float kBackgroundMinWidth = 5.7f;

/// The box of a background tile `height` high, in the art's own shape, so the art fills it.
Vec2 BackgroundTileSize(float height);

/// One scrolling background piece: `length` world units of seamless tiles, centred on its
/// object, each tile at least `kBackgroundMinWidth` wide. Each tile is drawn this much taller
/// than its share, so neighbours overlap and no seam shows; a piece's drawing reaches half of it
/// past each of its ends.
inline constexpr float kBackgroundTileOverlap = 0.02f;
Template BackgroundPieceTemplate(float length);
/// The box each tile of a BackgroundPieceTemplate(length) is drawn in.
Vec2 BackgroundPieceTileSize(float length);

/// An answer's burst of paint in paint index `paint` (green: right, red: wrong) with a tick or a
/// cross beside the brush; it keeps to the brush and removes itself.
Template SprayTemplate(int paint);

/// The equation board's height (world units), drawn centred on the height given to BuildEquationBoard.
inline constexpr float kBoardHeight = 1.33f;

/// The equation board at the top of the screen; returns the board object. Its children are the
/// slots "SlotOne", "Operation", "SlotTwo", "Equals", "SlotThree", each with a text label.
GameObject& BuildEquationBoard(Scene& scene, float y);

class EquationController;
class TrailFeedback;

/// Binds the board component to the board's slots and the character, and the answer feedback to
/// the character, its sprays and its green and red brushes: the same in the round and the tutorial.
void WireAnswerCheck(EquationController& board, TrailFeedback& feedback, GameObject& boardObject, GameObject& player);

}  // namespace ss

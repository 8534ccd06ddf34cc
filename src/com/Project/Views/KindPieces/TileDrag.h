#pragma once

#include "com/Project/Outils/ViewEtiqInsertInSentence.h"
#include "com/Project/Views/KindPieces/TapGesture.h"
#include "com/Project/Views/KindPieces/TileSelection.h"
#include "platform/scene/EventDispatcher.h"
#include "platform/scene/Geom.h"
#include "platform/scene/Node.h"
#include "platform/text/TextFormat.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class BaseView;

// The gesture of a word tile, the same in every kind that moves tiles: the press takes the tile
// out of where it stands and puts it above the view; every move of the finger finds the place
// under it and shows the marker there; the lift lands it there, or, for a tap, puts it back and
// chooses it (TileSelection), and a cancelled gesture (the screen turning) puts it back where it
// stood, so that the learner's answer stays as it was. The kind says only where its tiles stand,
// what lies under the finger and how a tile lands.
class TileDrag {
  public:
    using Tile = std::shared_ptr<ViewEtiqInsertInSentence>;

    // A place for a tile: a row or drop area of the kind (from 0) and an index in it (-1 for
    // its end). kPool stands for the pool, or, in a kind without one, for where a drop on
    // nothing sends the tile.
    static constexpr int kPool = -1;
    struct Place {
        int area = kPool;
        int index = -1;
    };
    // What lies under the finger: the place, and where the marker's top goes on the stage (none:
    // no marker).
    struct Target {
        Place place;
        std::optional<platform::Point> marker;
    };
    struct Hooks {
        // Where the tile stands now.
        std::function<Place(const Tile&)> placeOf;
        // Takes the tile out of the kind's lists (an area left empty shows "..." again).
        std::function<void(const Tile&)> takeOut;
        // The place under a stage point; none where no tile goes: a drop there sends it to the
        // pool (Place{}), a tap there lets the chosen tile go.
        std::function<std::optional<Target>(platform::Point)> targetAt;
        // Puts a tile, already on the view, into the kind's lists at a place.
        std::function<void(const Tile&, const Place&)> land;
    };
    struct Style {
        // The tile follows the finger (centred under it, or held where it was grabbed), or
        // stays where it stood, half transparent, while the marker shows where it will go.
        bool follow = true;
        bool centred = false;
    };

    TileDrag(BaseView& view, Hooks hooks, Style style);
    // Inserts a tile into a list at an index, or at its end for -1 or past it.
    static void InsertAt(std::vector<Tile>& list, const Tile& tile, int index);

    // New tiles, one a text, scaled by the view's ratio, active and added to the view; this flow
    // runs their gestures.
    std::vector<Tile> MakeTiles(const std::vector<std::string>& texts, const platform::TextFormat& format);
    // The insertion marker of the question, as high as the sentence's first element, added to the
    // view.
    void AddMarker(double height);
    // Puts a tile at a place as a drop there would, and lays the view out.
    void Move(const Tile& tile, const Place& place);
    // Before grading: a gesture under way ends as a cancelled one would, and nothing stays
    // chosen.
    void Settle();
    // A new question: forgets the tiles, the marker, the gesture and the choice.
    void Clear();
    bool moving() const { return _tile != nullptr; }
    // The tile chosen by a tap, or nullptr.
    const Tile& chosen() const { return _choice.chosen(); }

  private:
    Tile MakeTile(const std::string& text, const platform::TextFormat& format);
    void Start(const Tile& tile);
    void Follow(platform::Point stagePoint);
    // The end of the gesture: lifted, or cancelled.
    void Stop(bool lifted);
    // The tile of the gesture, which no longer follows the finger nor hears its moves.
    Tile Release();
    // Where the finger lifts, when the gesture was a tap: over the tile or within a finger's
    // width of it, never the slop away from where it pressed.
    std::optional<platform::Point> TapAt() const;
    // Out of the kind's lists and on top of the view's children, then into the lists at a place.
    void Relocate(const Tile& tile, const Place& place);
    // The place for a tap at a stage point, read on the sentence as the learner sees it, the
    // tile still in it.
    void PlaceAt(const Tile& tile, platform::Point stagePoint);

    BaseView& _view;
    Hooks _hooks;
    Style _style;
    Tile _tile;
    Place _origin;
    std::optional<Place> _target;
    FingerTravel _travel;
    std::shared_ptr<platform::Node> _marker;
    platform::Subscription _moves;
    std::vector<platform::Subscription> _signals;
    TileSelection<Tile> _choice;
};

#pragma once

#include "com/Project/Views/ClassActivite/BaseView.h"
#include "com/Project/Views/KindPieces/SentenceFlow.h"
#include "com/Project/Views/KindPieces/TileDrag.h"
#include "com/Project/Views/KindPieces/TilePool.h"
#include "platform/text/TextField.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What the three tile kinds share, in which the learner moves word tiles by a drag, or by a tap
// on a tile and one on its place (ViewInsertInSentence and ViewInsertInCorrectOrder into a
// sentence from a pool below it, ViewOrderSentence within one row): the tiles' gesture
// (TileDrag), the chosen tile, the pool of tiles with its separator line, the insertion marker,
// and the settling of a gesture under way before grading.
//
// The base runs the gesture's hooks and answers itself for the pool: a pool tile's place, its
// taking out, a drop over the pool and a landing in it. A kind answers for its sentence through
// its own PlaceOf, TakeOut, TargetAt and Land. A kind without a pool never builds one: its
// tiles then all stand in its sentence, and a drop on nothing lands through its own Land.
class TileKindView : public BaseView {
  public:
    using Tile = TileDrag::Tile;

    // The tile chosen by a tap, or nullptr.
    const Tile& chosen() const { return _drag.chosen(); }
    // The pool's tiles, in order; none in a kind without a pool.
    const std::vector<Tile>& pool() const { return _poolTiles; }

  protected:
    // The tiles move in that style; the backdrop reaches below the lowest child, since the marker
    // and a tile under the finger may stand anywhere.
    TileKindView(std::shared_ptr<pugi::xml_document> xml, TileDrag::Style style);

    // The gesture, which makes the tiles and moves them as a drop would.
    TileDrag& drag() { return _drag; }
    // One tile a text, in the pool in that order, below a separator line.
    void BuildPool(const std::vector<std::string>& texts, const platform::TextFormat& format);
    // The insertion marker of the question, as high as the sentence's first element.
    template <class N> void AddMarkerFor(const std::vector<std::shared_ptr<N>>& sentence) {
        _drag.AddMarker(sentence.empty() ? 0 : sentence.front()->height());
    }
    // A sentence above a pool: the nodes where their units put them from posY (the units of two
    // words glued to each other closed up), at scaleOf(i) (Ratio when none is given), then the
    // separator line and the pool's rows below them; posY moves past the pool.
    template <class N>
    void LayoutSentenceAndPool(const std::vector<std::shared_ptr<N>>& nodes, std::vector<FlowUnit> units,
                               const std::function<double(std::size_t)>& scaleOf = {}) {
        SentenceFlow::CloseUpGlued(units, 2 * platform::TextField::kGutter * Ratio);
        FlowRows(nodes, units, SentenceFlow::TileRows(MargeH, largeurMax, posY, MargeV), scaleOf);
        LayoutPool();
    }
    // Before grading: a gesture under way ends as a cancelled one would (the tile back where it
    // stood), nothing stays chosen, and the pool's tiles are switched off.
    void SettleTiles();
    // Forgets the tiles, the gesture and the pool; a kind clears its own lists after this.
    void ClearQuestion() override;

    // The place of a tile in the sentence (a row or an area from 0); none for a tile that stands
    // nowhere, which is then taken for the pool's end.
    virtual std::optional<TileDrag::Place> PlaceOf(const Tile& tile) const = 0;
    // Takes a tile out of the sentence, if it stands there.
    virtual void TakeOut(const Tile& tile) = 0;
    // The place in the sentence under a stage point; none elsewhere, where the pool, if there is
    // one, may take the tile.
    virtual std::optional<TileDrag::Target> TargetAt(platform::Point stagePoint) const = 0;
    // Puts a tile into the sentence at a place (in a kind without a pool, also for
    // TileDrag::kPool, where a drop on nothing sends it).
    virtual void Land(const Tile& tile, const TileDrag::Place& place) = 0;

  private:
    // The separator line and the pool's rows from posY, moving posY past them.
    void LayoutPool();
    // The gesture's hooks: the pool's part here, the sentence's the kind's.
    TileDrag::Hooks Hooks();

    std::vector<Tile> _poolTiles;
    TilePool _pool;
    TileDrag _drag;
};

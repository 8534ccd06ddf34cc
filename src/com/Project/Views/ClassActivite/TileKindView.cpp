#include "com/Project/Views/ClassActivite/TileKindView.h"

#include <algorithm>

TileKindView::TileKindView(std::shared_ptr<pugi::xml_document> xml, TileDrag::Style style)
    : BaseView(std::move(xml), Consignes::Whole, BackdropRule::LowestChild), _drag(*this, Hooks(), style) {}

TileDrag::Hooks TileKindView::Hooks() {
    return {.placeOf =
                [this](const Tile& t) {
                    if (auto i = GetPosInArray(t, _poolTiles))
                        return TileDrag::Place{TileDrag::kPool, static_cast<int>(*i)};
                    return PlaceOf(t).value_or(
                        TileDrag::Place{TileDrag::kPool, static_cast<int>(_poolTiles.size())});
                },
            .takeOut =
                [this](const Tile& t) {
                    std::erase(_poolTiles, t);
                    TakeOut(t);
                },
            .targetAt = [this](platform::Point p) -> std::optional<TileDrag::Target> {
                if (auto target = TargetAt(p)) return target;
                if (_pool.Built() && _pool.Contains(globalToLocal(p))) return TileDrag::Target{};
                return std::nullopt;
            },
            .land =
                [this](const Tile& t, const TileDrag::Place& place) {
                    if (place.area != TileDrag::kPool || !_pool.Built()) return Land(t, place);
                    // Back in the pool, a tile has the tile look again.
                    t->SetBackground(true);
                    TileDrag::InsertAt(_poolTiles, t, place.index);
                }};
}

void TileKindView::BuildPool(const std::vector<std::string>& texts, const platform::TextFormat& format) {
    _poolTiles = _drag.MakeTiles(texts, format);
    _pool.Build(*this, MargeH);
}

void TileKindView::LayoutPool() {
    posY = _pool.Layout(_poolTiles, MargeH, largeurMax, posY, Ratio, MargeV, stageWidth(), MargeH);
}

void TileKindView::SettleTiles() {
    _drag.Settle();
    for (const auto& t : _poolTiles)
        t->UnActive();
}

void TileKindView::ClearQuestion() {
    _drag.Clear();
    _poolTiles.clear();
}

#pragma once

#include "com/Project/Outils/ViewAreaInsertInCorrect.h"
#include "com/Project/Views/ClassActivite/BaseView.h"
#include "com/Project/Views/ClassActivite/CorrectionSentence.h"
#include "com/Project/Views/ClassActivite/TileDrag.h"
#include "com/Project/Views/ClassActivite/TileSelection.h"

#include <map>
#include <string>
#include <vector>

// Ordered insertion: a sentence with drop areas in place of its missing groups, a shuffled pool
// of tiles below; the learner drags tiles into the areas, or taps a tile and then its place
// (TileSelection), in the right order inside each. Every
// area is graded: all right is right, some right is partly right, none is wrong.
class ViewInsertInCorrectOrder : public BaseView {
  public:
    // The texts an area token "#a#b" expects, in order; empty for a fixed token.
    static std::vector<std::string> AreaTexts(const std::string& token);
    static bool IsArea(const std::string& token) { return token.starts_with("#"); }
    // The right sentence with the groups of the areas in green.
    static CorrectionSentence CorrectionOf(const std::vector<std::string>& tokens);

    explicit ViewInsertInCorrectOrder(std::shared_ptr<pugi::xml_document> xml);
    std::string className() const override { return "ViewInsertInCorrectOrder"; }
    double GetRatio() const { return Ratio; }

    const std::vector<std::shared_ptr<ViewAreaInsertInCorrect>>& areas() const { return TabArea; }
    const std::vector<TileDrag::Tile>& pool() const { return TabEtiq; }
    // Puts a pool tile into an area at an index, as a drop there would.
    void Place(TileDrag::Tile tile, std::size_t area, std::size_t index);
    // The tile chosen by a tap, or nullptr.
    const TileDrag::Tile& chosen() const { return _choice.chosen(); }

  protected:
    void BuildQuestion(const pugi::xml_node& question) override;
    int Grade() override;
    void BuildCorrection() override;
    void LayoutQuestion() override;
    void ClearQuestion() override;

  private:
    // A place for a tile: an area and an index in it; area -1 for the end of the pool.
    struct Target {
        int area = -1;
        int index = -1;
    };

    void StartDragEtiq(TileDrag::Tile tile);
    void StopDragEtiq(bool keepTarget);
    void TestPositionEtiq(platform::Point stagePoint);
    // The element of the sentence (a word or an area) under a stage point or, beside them all,
    // the one whose touch area holds it; -1 for none.
    int ElementAt(platform::Point stagePoint) const;
    // The drop's position test: the area under a stage point (or reached by its touch area), and
    // the index in it (0 in an empty one, otherwise by the middles of its labels); none over no
    // area.
    Target TargetAt(platform::Point stagePoint) const;
    // Takes a tile out of its area (which may show "..." again) or out of the pool.
    void TakeOut(const TileDrag::Tile& tile);
    // The drop's landing: into an area, in the plain look, or at the end of the pool.
    void Land(const TileDrag::Tile& tile, Target target);
    void PutBack(const TileDrag::Tile& tile, Target origin);
    // The area holding a tile and its index there; area -1 and the pool index for a pool tile.
    Target PlaceOf(const TileDrag::Tile& tile) const;
    // A tap puts the chosen tile over an element of the sentence (a fixed word sends it to the
    // pool, as a drop there does) or on the pool's free space.
    bool IsPlace(platform::Point stagePoint) const;
    void PlaceAt(const TileDrag::Tile& tile, platform::Point stagePoint);
    std::string TextOf(const platform::Node& element) const;

    // A word of a fixed token, as it stands in the sentence.
    struct FixedWord {
        bool spaceAfter = false; // a space of the token follows it
        bool breakBefore = false;
    };

    std::vector<std::string> TabEltQuestion;
    std::vector<std::shared_ptr<platform::Node>> TabElt;
    std::map<const platform::Node*, FixedWord> _words;
    std::vector<std::shared_ptr<ViewAreaInsertInCorrect>> TabArea;
    std::vector<std::string> TabEltEtiq;
    std::vector<TileDrag::Tile> TabEtiq;
    std::vector<std::string> TabJuste;
    std::vector<std::string> TabRep;
    TileDrag ObjCurrentMove;
    int IdInsertionArea = -1;
    int IdInsertionEtiq = -1;
    std::shared_ptr<platform::Node> SprLine;
    std::shared_ptr<platform::Node> SprPosition;
    Target _origin;
    // From the separator line to the bottom of the pool, the stage wide, in the view's units.
    platform::Rect _poolArea;
    TileSelection _choice;
};

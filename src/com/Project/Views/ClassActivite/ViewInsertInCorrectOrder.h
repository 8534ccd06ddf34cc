#pragma once

#include "com/Project/Outils/ViewAreaInsertInCorrect.h"
#include "com/Project/Views/ClassActivite/TileKindView.h"
#include "com/Project/Views/KindPieces/CorrectionSentence.h"

#include <map>
#include <string>
#include <vector>

// Ordered insertion: a sentence with drop areas in place of its missing groups, a shuffled pool
// of tiles below; the learner drags tiles into the areas, or taps a tile and then its place
// (TileSelection), in the right order inside each. Every
// area is graded: all right is right, some right is partly right, none is wrong.
class ViewInsertInCorrectOrder : public TileKindView {
  public:
    // The texts an area token "#a#b" expects, in order; empty for a fixed token.
    static std::vector<std::string> AreaTexts(const std::string& token);
    static bool IsArea(const std::string& token) { return token.starts_with("#"); }
    // The right sentence with the groups of the areas in green.
    static CorrectionSentence CorrectionOf(const std::vector<std::string>& tokens);

    explicit ViewInsertInCorrectOrder(std::shared_ptr<pugi::xml_document> xml);
    std::string className() const override { return "ViewInsertInCorrectOrder"; }

    const std::vector<std::shared_ptr<ViewAreaInsertInCorrect>>& areas() const { return TabArea; }
    // Puts a pool tile into an area at an index, as a drop there would.
    void Place(TileDrag::Tile tile, std::size_t area, std::size_t index);

    // Puts each area's tiles into it in the order the right answer writes them.
    bool GiveRightAnswer(int index) override;

  protected:
    // The sentence's words, a drop area for each missing group, and the pool of its tiles,
    // shuffled.
    void BuildQuestion(const pugi::xml_node& question) override;
    // Puts back a tile in the middle of a gesture, switches the tiles off and compares each area's
    // text with its group.
    int Grade() override;
    // The right sentence with the areas' groups in green.
    void BuildCorrection() override;
    // The words and areas in wrapping rows (an area is not scaled, its tiles are), then the pool.
    void LayoutQuestion() override;
    void ClearQuestion() override;

  private:
    // The element of the sentence (a word or an area) under a stage point or, beside them all,
    // the one whose touch area holds it; -1 for none.
    int ElementAt(platform::Point stagePoint) const;
    // The area holding a tile and its index there.
    std::optional<TileDrag::Place> PlaceOf(const TileDrag::Tile& tile) const override;
    // Takes a tile out of its area (which may show "..." again), in the tile look.
    void TakeOut(const TileDrag::Tile& tile) override;
    // Over an area, the place in it (0 in an empty one, otherwise by the middles of its labels);
    // over a fixed word, the pool; none elsewhere.
    std::optional<TileDrag::Target> TargetAt(platform::Point stagePoint) const override;
    // Into an area, in the plain look.
    void Land(const TileDrag::Tile& tile, const TileDrag::Place& place) override;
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
    std::vector<std::string> TabJuste;
    std::vector<std::string> TabRep;
};

#pragma once

#include "com/Project/Views/ClassActivite/TileKindView.h"
#include "com/Project/Views/KindPieces/CorrectionSentence.h"
#include "com/Project/Views/KindPieces/SentenceFlow.h"

#include <map>
#include <string>
#include <vector>

// Insert in a sentence: the sentence shows without its missing words (the gaps are not marked),
// a pool of tiles below; the learner drags the right tiles into the right places. The whole row
// is compared with the expected sentence: right or wrong.
class ViewInsertInSentence : public TileKindView {
  public:
    struct Reply {
        std::string id, text;
    };
    static std::vector<Reply> RepliesOf(const pugi::xml_node& question);
    // The expected row: each word of a fixed token as it shows, a gap "#" + its reply's text (the
    // first with its id; none when no reply has it). Texts are compared as the tiles show them.
    static std::vector<std::string> Expected(const std::vector<std::string>& tokens,
                                             const std::vector<Reply>& replies);
    // The right sentence with the replies in green.
    static CorrectionSentence CorrectionOf(const std::vector<std::string>& tokens,
                                           const std::vector<Reply>& replies);

    explicit ViewInsertInSentence(std::shared_ptr<pugi::xml_document> xml);
    std::string className() const override { return "ViewInsertInSentence"; }

    // For tests and the content check: the sentence row (the fixed tokens' words and the placed
    // tiles).
    const std::vector<TileDrag::Tile>& row() const { return TabElt; }
    // Puts a pool tile into the row at an index, as a drop there would.
    void Place(TileDrag::Tile tile, std::size_t index);

    // Puts each tile in at its place among the words, in order.
    bool GiveRightAnswer(int index) override;

  protected:
    // The sentence's words without its gaps, and the pool of the reply tiles.
    void BuildQuestion(const pugi::xml_node& question) override;
    // Puts back a tile in the middle of a gesture, switches the tiles off and compares the whole
    // row with the expected one.
    int Grade() override;
    // The right sentence with the replies in green.
    void BuildCorrection() override;
    // The row of words and placed tiles in wrapping rows, then the pool.
    void LayoutQuestion() override;
    void ClearQuestion() override;

  private:
    // A word of a fixed token, as it stands in the row.
    struct FixedWord {
        std::size_t token = 0, index = 0, count = 0; // its token, its place among the token's words
        bool spaceAfter = false;                     // a space of the token follows it
        bool breakBefore = false;
    };
    // The place of a tile in the row (area 0).
    std::optional<TileDrag::Place> PlaceOf(const TileDrag::Tile& tile) const override;
    void TakeOut(const TileDrag::Tile& tile) override;
    // Over a gap of the row, the place there.
    std::optional<TileDrag::Target> TargetAt(platform::Point stagePoint) const override;
    // Into the row at the index.
    void Land(const TileDrag::Tile& tile, const TileDrag::Place& place) override;

    std::vector<std::string> TabEltQuestion;
    std::vector<Reply> TabEltEtiq;
    std::vector<TileDrag::Tile> TabElt;
    std::map<const platform::Node*, FixedWord> _words;
    std::vector<std::string> TabJuste;
    std::vector<std::string> TabRep;
};

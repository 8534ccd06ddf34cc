#pragma once

#include "com/Project/Views/ClassActivite/TileKindView.h"
#include "com/Project/Views/KindPieces/SentenceFlow.h"

#include <string>
#include <vector>

// Sentence order: the words of a sentence, cut into tiles, stand shuffled on one wrapping row;
// the learner moves tiles, by a drag or by a tap on the tile and one on its place
// (TileSelection), until the row reads as the right sentence. The row keeps itself written
// like a sentence: a capital on whatever tile stands first, small letters elsewhere, the end mark
// on the last tile. Right or wrong.
class ViewOrderSentence : public TileKindView {
  public:
    // The expected sentence: start mark, the texts joined with spaces with only their first
    // letter in capital, end mark.
    static std::string Expected(const std::vector<std::string>& texts, const std::string& start,
                                const std::string& end);

    explicit ViewOrderSentence(std::shared_ptr<pugi::xml_document> xml);
    std::string className() const override { return "ViewOrderSentence"; }

    // Moves a tile of the row to an index, as a drop there would.
    void Place(TileDrag::Tile tile, std::size_t index);
    const std::vector<TileDrag::Tile>& row() const { return TabElt; }
    // The row as the learner has it, read as a text.
    std::string Answer() const;

    // Moves the tiles, one after the other, to the places of the right sentence.
    bool GiveRightAnswer(int index) override;
    // Always true: the tiles come shuffled, and a short sentence's may come in their own order.
    bool EmptyAnswerIsRight(int index) const override;

  protected:
    // The sentence's pieces as tiles, shuffled, on one row, and the insertion marker.
    void BuildQuestion(const pugi::xml_node& question) override;
    // Puts back a tile in the middle of a gesture, switches the tiles off and compares the row,
    // read as a text, with the expected sentence.
    int Grade() override;
    // The expected sentence in green.
    void BuildCorrection() override;
    // Writes the row as a sentence (a capital first, the end mark last) and flows its tiles in
    // wrapping rows, a mark kept with the tile it follows.
    void LayoutQuestion() override;
    void ClearQuestion() override;

  private:
    void UpdateFormatTextEtiq();
    // Every tile stands in the row (area 0).
    std::optional<TileDrag::Place> PlaceOf(const TileDrag::Tile& tile) const override;
    // Takes a tile out of the row, its text no longer written as the first or the last.
    void TakeOut(const TileDrag::Tile& tile) override;
    // Over a gap of the row, the place there; right of the last tile, on its line, the row's end.
    std::optional<TileDrag::Target> TargetAt(platform::Point stagePoint) const override;
    // Into the row at the index, or at its end (also for a drop on nothing).
    void Land(const TileDrag::Tile& tile, const TileDrag::Place& place) override;

    std::vector<std::string> TabEltQuestion;
    std::vector<TileDrag::Tile> TabElt;
    std::string txtJuste;
    std::string PonctuationStart, PonctuationEnd;
};

#pragma once

#include "com/Project/Views/ClassActivite/BaseView.h"
#include "com/Project/Views/KindPieces/CorrectionSentence.h"

#include <string>
#include <vector>

// Typed answers in a sentence: the sentence is shown with its gaps as input boxes in the flow of
// the words, hints in brackets beside them. Each gap is graded on its own: all right is right,
// some right is partly right, none is wrong.
class ViewFieldInSentence : public BaseView {
  public:
    // One element of a question split at "|": a gap ("#answer", "#[a¤b]") or a word (HTML).
    struct Element {
        bool gap = false;
        std::string word;                 // a word as written
        std::vector<std::string> answers; // a gap's accepted alternatives
    };

    // One field of the sentence as it shows: a word of a word element, with its markup, or the
    // box of a gap. The sentence wraps between any two of them, but not where one is glued to the
    // one before it.
    struct Unit {
        std::size_t element = 0; // the element it belongs to
        bool gap = false;
        std::string html, shown; // a word's text
        bool spaceAfter = false; // a space of the sentence follows it
        bool glued = false;      // it goes down to a new row with the unit before it
        bool breakBefore = false;
        bool shiftBefore = false; // it stands a fixed room after the gap before it
    };

    static std::vector<Element> Parse(const std::string& question);
    // The units of the elements, in order: every word element cut into its words.
    static std::vector<Unit> UnitsOf(const std::vector<Element>& elements);
    // The typed text, without the plain spaces at its ends, is one of the alternatives exactly.
    static bool IsRight(const Element& gap, const std::string& typed);
    // What a word shows in the question: the word, and a space unless the spacing rule holds it
    // back (the next element decides after a closing bracket).
    static std::string ShownWord(const std::vector<Element>& elements, std::size_t i);
    // The sentence under the smiley: the answers in place of the gaps and coloured green, the
    // hints left out, apostrophes glued and punctuation closed up.
    static CorrectionSentence CorrectionOf(const std::vector<Element>& elements);

    explicit ViewFieldInSentence(std::shared_ptr<pugi::xml_document> xml);
    std::string className() const override { return "ViewFieldInSentence"; }
    std::optional<std::vector<std::string>> TypedAnswersOf(const platform::Node* box) const override;

    // Types each gap's first accepted answer in its box.
    bool GiveRightAnswer(int index) override;

  protected:
    // A field for each word and an input box for each gap, sized once for its longest answer.
    void BuildQuestion(const pugi::xml_node& question) override;
    // Takes the keyboard away and grades each box on its own; a wrong one is marked in its box.
    int Grade() override;
    // The sentence with the answers in place of the gaps, in green.
    void BuildCorrection() override;
    // The words and boxes in wrapping rows, a unit glued to the one before it kept on its row and a
    // gap right after a gap a fixed room from it.
    void LayoutQuestion() override;
    void ClearQuestion() override;

  private:
    std::vector<Element> TabEltQuestion;
    // One field per unit, in order: a word's field or a gap's input box.
    std::vector<std::shared_ptr<platform::TextField>> TabElt;
    std::vector<Unit> _units;
    // For each gap, in sentence order, its accepted alternatives and its box.
    std::vector<std::vector<std::string>> TabJuste;
    std::vector<std::shared_ptr<platform::TextField>> TabRep;
};

#pragma once

#include "com/Project/Outils/ViewBtEtiqMaj.h"
#include "com/Project/Views/ClassActivite/WordMarkingView.h"
#include "com/Project/Views/KindPieces/CorrectionSentence.h"

#include <string>
#include <vector>

// Capital letters: a sentence given word by word; the learner presses the words that need a
// capital initial. All the words to capitalise and no other is right, some of them partly
// right, none wrong.
class ViewMaj : public WordMarkingView<ViewBtEtiqMaj> {
  public:
    struct Word {
        std::string text;    // as written in the file
        bool isGood = false; // isGood="1": the word needs a capital
    };
    static std::vector<Word> WordsOf(const pugi::xml_node& question);
    // What a word's label shows: the word and a no-break space, or the word alone when it ends
    // with an apostrophe or a hyphen and so joins the next one.
    static std::string LabelText(const std::string& word);
    // From the capitals given (one flag a word): 1, 0 or 2.
    static int Result(const std::vector<Word>& words, const std::vector<bool>& capitalised);
    // The sentence with the right capitals, each capital initial in green.
    static CorrectionSentence RightSentence(const std::vector<Word>& words);

    explicit ViewMaj(std::shared_ptr<pugi::xml_document> xml);
    std::string className() const override { return "ViewMaj"; }

  protected:
    // The words whose isGood is "1".
    std::vector<bool> FlagsOf(const pugi::xml_node& question) const override;
    // One bare label for each word; a press changes the word's width, so the sentence flows again
    // at once.
    void BuildQuestion(const pugi::xml_node& question) override;
    // A word given a capital it should not have, or left without one it needs, has its initial
    // turned red.
    int Grade() override;
    // The sentence with its right capitals, each capital initial in green.
    void BuildCorrection() override;
    // The words in wrapping rows; a word ending with an apostrophe or a hyphen meets the next one
    // letter to letter and stays on its row.
    void LayoutQuestion() override;

  private:
    std::vector<Word> TabTxtProp;
};

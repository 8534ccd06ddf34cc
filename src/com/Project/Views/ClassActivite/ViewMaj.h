#pragma once

#include "com/Project/Outils/ViewBtEtiqMaj.h"
#include "com/Project/Views/ClassActivite/BaseView.h"
#include "com/Project/Views/KindPieces/CorrectionSentence.h"

#include <string>
#include <vector>

// Capital letters: a sentence given word by word; the learner presses the words that need a
// capital initial. All the words to capitalise and no other is right, some of them partly
// right, none wrong.
class ViewMaj : public BaseView {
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
    const std::vector<std::shared_ptr<ViewBtEtiqMaj>>& labels() const { return TabBtEtiq; }

    bool GiveRightAnswer(int index) override;
    bool EmptyAnswerIsRight(int index) const override;

  protected:
    void BuildQuestion(const pugi::xml_node& question) override;
    int Grade() override;
    void BuildCorrection() override;
    void LayoutQuestion() override;
    void ClearQuestion() override;

  private:
    std::vector<Word> TabTxtProp;
    std::vector<std::shared_ptr<ViewBtEtiqMaj>> TabBtEtiq;
    std::vector<platform::Subscription> _changes;
};

#pragma once

#include "com/Project/Outils/ViewBtEtiqBarre.h"
#include "com/Project/Views/ClassActivite/BaseView.h"

#include <string>
#include <vector>

// The superfluous word: a sentence word by word, in which the learner strikes the one word
// written "#word#" that does not belong there, or nothing when the sentence is right. At most one
// word is struck at a time.
class ViewCorrect : public BaseView {
  public:
    struct Word {
        std::string text; // as shown
        bool marked = false;
        bool operator==(const Word&) const = default;
    };
    // The tokens of a sentence split at every space; a token beginning with "#" is marked and
    // loses its first and its last character.
    static std::vector<Word> WordsOf(const std::string& sentence);
    // 1 right, 0 wrong, 2 partly right, from the marks and the strikes of each word.
    static int Result(const std::vector<Word>& words, const std::vector<bool>& struck);
    // The sentence without its marked words, each word followed by a space.
    static std::string RightSentence(const std::vector<Word>& words);

    explicit ViewCorrect(std::shared_ptr<pugi::xml_document> xml);
    std::string className() const override { return "ViewCorrect"; }
    const std::vector<std::shared_ptr<ViewBtEtiqBarre>>& labels() const { return TabRep; }

    bool GiveRightAnswer(int index) override;
    bool EmptyAnswerIsRight(int index) const override;

  protected:
    void BuildQuestion(const pugi::xml_node& question) override;
    int Grade() override;
    void BuildCorrection() override;
    void LayoutQuestion() override;
    void ClearQuestion() override;

  private:
    std::vector<Word> TabEltQuestion;
    std::vector<std::shared_ptr<ViewBtEtiqBarre>> TabRep;
    std::vector<platform::Subscription> _presses;
};

#pragma once

#include "com/Project/Outils/ViewBtEtiqBarre.h"
#include "com/Project/Views/ClassActivite/WordMarkingView.h"

#include <string>
#include <vector>

// The superfluous word: a sentence word by word, in which the learner strikes the one word
// written "#word#" that does not belong there, or nothing when the sentence is right. At most one
// word is struck at a time.
class ViewCorrect : public WordMarkingView<ViewBtEtiqBarre> {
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

  protected:
    // The words written "#word#".
    std::vector<bool> FlagsOf(const pugi::xml_node& question) const override;
    // One label on a white background for each word of the sentence; a word struck takes the strike
    // off any other.
    void BuildQuestion(const pugi::xml_node& question) override;
    // A struck word that belongs to the sentence turns red; graded by Result.
    int Grade() override;
    // The sentence without its marked words, all in green.
    void BuildCorrection() override;
    // The words in wrapping rows by their labels' boxes, a row's first word at the margin and a
    // closing mark kept with the word before it.
    void LayoutQuestion() override;

  private:
    std::vector<Word> TabEltQuestion;
};

#pragma once

#include "com/Project/Outils/ViewBtEtiqBarre.h"
#include "com/Project/Views/ClassActivite/BaseView.h"

#include <string>
#include <vector>

// Strike the wrong words: a sentence in which groups "<-right|#wrong->" offer boxed choices;
// the learner strikes every wrong choice and leaves the right ones. Every choice is graded:
// all handled right is right, some is partly right, none is wrong.
class ViewCorrectMultiple : public BaseView {
  public:
    // What a sentence element shows: a plain text, or one choice of a group.
    struct Piece {
        bool choice = false;
        std::string text;
        bool isGood = true; // a choice written "#choice" is wrong
        bool operator==(const Piece&) const = default;
    };
    // The sentence cut into single words and whole group texts; a group left open to the end
    // of the sentence is dropped with all it holds.
    static std::vector<std::string> ElementsOf(const std::string& sentence);
    // The pieces an element shows, in text order.
    static std::vector<Piece> PiecesOf(const std::string& element);
    // 1 when every choice is handled right (a right one standing, a wrong one struck), 0 when
    // none is, 2 otherwise; a sentence without choices is right.
    static int Result(const std::vector<bool>& handledRight);

    explicit ViewCorrectMultiple(std::shared_ptr<pugi::xml_document> xml);
    std::string className() const override { return "ViewCorrectMultiple"; }
    const std::vector<std::shared_ptr<ViewBtEtiqBarre>>& choices() const { return TabRep; }
    const std::vector<std::shared_ptr<platform::Node>>& correction() const { return TabEltCor; }

    // Strikes the wrong choices and leaves the right ones.
    bool GiveRightAnswer(int index) override;
    // Right for a sentence whose choices are all right.
    bool EmptyAnswerIsRight(int index) const override;

  protected:
    // The sentence's words as plain fields and every choice of its groups as a boxed label.
    void BuildQuestion(const pugi::xml_node& question) override;
    // Each choice is handled right when a right one stands and a wrong one is struck; a choice
    // handled wrong turns red.
    int Grade() override;
    // The sentence again below the smiley, with only its right choices, in green.
    void BuildCorrection() override;
    // The sentence's elements in wrapping rows, each held to the one before it as Build says.
    void LayoutQuestion() override;
    // The correction's sentence flows as the question's does, from below the smiley.
    void LayoutCorrection() override;
    void ClearQuestion() override;

  private:
    // The display elements of the sentence, right choices only and in green for the correction,
    // and for each whether it holds on to the one before it (see Build).
    std::vector<std::shared_ptr<platform::Node>> Build(bool correction, std::vector<bool>& glued);
    // Flows elements in rows from posY and moves posY past them.
    void Flow(const std::vector<std::shared_ptr<platform::Node>>& elements, const std::vector<bool>& glued);

    std::vector<std::string> TabEltQuestion;
    std::vector<std::shared_ptr<platform::Node>> TabElt;
    std::vector<std::shared_ptr<ViewBtEtiqBarre>> TabRep;
    std::vector<std::shared_ptr<platform::Node>> TabEltCor;
    std::vector<bool> _gluedElt, _gluedCor;
};

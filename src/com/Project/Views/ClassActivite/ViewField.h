#pragma once

#include "com/Project/Views/ClassActivite/BaseView.h"

#include <string>
#include <vector>

// The typed-answer exercise: each question shows a prompt, optionally a fixed beginning of the
// answer in front of the box, and one answer box. Right or wrong, never partly right.
class ViewField : public BaseView {
  public:
    // One question of the file, split at "#": "answer", "prompt#answer" or
    // "prompt#prefix#answer"; an answer written "[a¤b]" accepts each alternative.
    struct Question {
        std::vector<std::string> pieces;
        std::string prompt;               // HTML, with a break before each inner en dash
        std::string prefix;               // three-piece form only
        std::vector<std::string> answers; // the accepted answers (one-piece form: the piece)
        std::string display;              // what the correction shows
        int form() const { return static_cast<int>(pieces.size()); }
        bool playable() const { return form() >= 1 && form() <= 3; }
    };

    static Question Parse(const std::string& text);
    // Exact and case-sensitive, plain spaces around the typed text ignored; an empty text is never
    // right.
    static bool IsRight(const Question& q, const std::string& typed);

    explicit ViewField(std::shared_ptr<pugi::xml_document> xml);
    std::string className() const override { return "ViewField"; }
    std::optional<std::vector<std::string>> TypedAnswersOf(const platform::Node* box) const override;

    // Types the first accepted answer in the answer box.
    bool GiveRightAnswer(int index) override;

  protected:
    // The prompt, the fixed beginning of the answer when the question has one, and the answer box.
    void BuildQuestion(const pugi::xml_node& question) override;
    // Takes the keyboard away and compares the typed text with the accepted answers; a wrong one is
    // marked in the box.
    int Grade() override;
    // The answer the file shows, in green, centred on the stage.
    void BuildCorrection() override;
    // The prompt, then the box (after the fixed beginning), at the instruction text's indent.
    void LayoutQuestion() override;
    void ClearQuestion() override;

  private:
    std::string RepJuste;
    Question _question;
    std::shared_ptr<platform::TextField> _prompt, _prefix, _box;
};

#pragma once

#include "com/Project/Outils/ToggleLabel.h"
#include "com/Project/Views/ClassActivite/BaseView.h"
#include "platform/scene/EventDispatcher.h"

#include <memory>
#include <string>
#include <vector>

// What the two word-marking kinds share (ViewCorrect strikes a word, ViewMaj gives words a
// capital): a sentence word by word, one label of type `Label` (a ToggleLabel) a word, which the
// learner marks by a press. The file flags the words to mark: the right answer marks those, and
// a sentence that flags none is right as it is shown. A kind reads its words and their flags
// (FlagsOf), makes and lays out its labels, grades them and shows the correction.
template <class Label> class WordMarkingView : public BaseView {
  public:
    // The labels of the question's words, in sentence order.
    const std::vector<std::shared_ptr<Label>>& labels() const { return _labels; }

    // Marks the words the file flags.
    bool GiveRightAnswer(int index) override {
        (void)index;
        ToggleLabel::SelectRight(_labels);
        return true;
    }
    // Right for a sentence that flags no word to mark.
    bool EmptyAnswerIsRight(int index) const override {
        for (bool flagged : FlagsOf(questions()[static_cast<std::size_t>(index)]))
            if (flagged) return false;
        return true;
    }

  protected:
    explicit WordMarkingView(std::shared_ptr<pugi::xml_document> xml)
        : BaseView(std::move(xml), Consignes::Whole) {}

    // Which words of a question the learner must mark, one flag a word.
    virtual std::vector<bool> FlagsOf(const pugi::xml_node& question) const = 0;

    // Adds a word's label as a control of the question, and calls `fn` on each `event` it signals.
    void AddLabel(const std::shared_ptr<Label>& label, const char* event, platform::Listener fn) {
        AddQuestionControl(label);
        _signals.push_back(label->listen(event, std::move(fn)));
        _labels.push_back(label);
    }
    // The labels and their listeners go; the kind's words are read again by the next question.
    void ClearQuestion() override {
        _signals.clear();
        _labels.clear();
    }

  private:
    std::vector<std::shared_ptr<Label>> _labels;
    std::vector<platform::Subscription> _signals;
};

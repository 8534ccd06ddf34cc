#pragma once

#include "com/Project/Views/ClassActivite/RadioChoiceView.h"

#include <string>
#include <vector>

// Pick the one item: a short set of words side by side, each with a radio mark; the item
// written "#item" is the right one. The answer is right or wrong.
class ViewCorrectSingle : public RadioChoiceView {
  public:
    using Item = Choice; // its text without its "#"
    static std::vector<Item> ItemsOf(const std::string& question);

    explicit ViewCorrectSingle(std::shared_ptr<pugi::xml_document> xml);
    std::string className() const override { return "ViewCorrectSingle"; }

  protected:
    std::vector<Choice> ChoicesOf(const pugi::xml_node& question) const override {
        return ItemsOf(question.text().get());
    }
    // The items side by side in wrapping rows, never wrapped themselves: an item wider than the
    // line is drawn smaller.
    void LayoutQuestion() override;
};

#pragma once

#include "com/Project/Views/ClassActivite/RadioChoiceView.h"

#include <string>
#include <vector>

// Multiple choice: the instruction carries the question, the proposals stand one under the
// other with a radio mark each. One is right; the answer is right or wrong.
class ViewChoixRadio : public RadioChoiceView {
  public:
    using Proposal = Choice;
    // The question's proposals in file order; only isGood="true", exactly, marks a right one.
    static std::vector<Proposal> ProposalsOf(const pugi::xml_node& question);

    explicit ViewChoixRadio(std::shared_ptr<pugi::xml_document> xml);
    std::string className() const override { return "ViewChoixRadio"; }

  protected:
    std::vector<Choice> ChoicesOf(const pugi::xml_node& question) const override {
        return ProposalsOf(question);
    }
    // One button under the other from the left margin, each wrapped to the width.
    void LayoutQuestion() override;
};

#pragma once

#include "com/Project/Outils/RadioGroup.h"
#include "com/Project/Views/ClassActivite/BaseView.h"

#include <string>
#include <vector>

// Multiple choice: the instruction carries the question, the proposals stand one under the
// other with a radio mark each. One is right; the answer is right or wrong.
class ViewChoixRadio : public BaseView {
  public:
    struct Proposal {
        std::string text;
        bool isGood = false;
    };
    // The question's proposals in file order; only isGood="true", exactly, marks a right one.
    static std::vector<Proposal> ProposalsOf(const pugi::xml_node& question);

    explicit ViewChoixRadio(std::shared_ptr<pugi::xml_document> xml);
    std::string className() const override { return "ViewChoixRadio"; }
    const std::vector<std::shared_ptr<ViewBtRadio>>& buttons() const { return TabBtRadio.buttons(); }

    bool GiveRightAnswer(int index) override;

  protected:
    void BuildQuestion(const pugi::xml_node& question) override;
    int Grade() override;
    void BuildCorrection() override;
    void LayoutQuestion() override;
    void ClearQuestion() override;

  private:
    RadioGroup TabBtRadio;
    std::vector<Proposal> TabTxtProp;
};

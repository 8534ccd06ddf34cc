#pragma once

#include "com/Project/Outils/ViewListeTxt.h"
#include "com/Project/Views/ClassActivite/BaseView.h"
#include "com/Project/Views/KindPieces/CorrectionSentence.h"

#include <string>
#include <vector>

// Gap-fill from lists: a sentence whose gaps are drop-down lists. Each gap is graded on its
// own: all right is right, some right is partly right, none is wrong.
class ViewEmpty : public BaseView, public ViewListeTxt::Owner {
  public:
    // The choice groups of a question, one for each tens of the replies' ids that is used, in the
    // order of the tens, each in file order.
    static std::vector<std::vector<ViewListeTxt::Choice>> GroupsOf(const pugi::xml_node& question);
    // The tokens of a sentence, split at plain spaces; a token holding "#" is a gap.
    static std::vector<std::string> Tokens(const std::string& sentence);
    static bool IsGap(const std::string& token);
    // Whether a token holds on to the token before it, so that the sentence does not wrap
    // between them: a closing mark after a word or after a gap's after-text, the word after an
    // apostrophe.
    static bool Glued(const std::string& before, const std::string& token);
    // The chosen id is the gap's right id, compared as numbers.
    static bool IsRight(const std::string& juste, int chosen);
    // The sentence under the smiley: every gap filled with its right choice in green, glued to
    // its before- and after-texts.
    static CorrectionSentence CorrectionOf(const std::vector<std::string>& tokens,
                                           const std::vector<std::vector<ViewListeTxt::Choice>>& groups);

    explicit ViewEmpty(std::shared_ptr<pugi::xml_document> xml);
    std::string className() const override { return "ViewEmpty"; }

    std::vector<ViewListeTxt::Choice> GetGroupById(int id) const override;

    const std::vector<std::shared_ptr<ViewListeTxt>>& lists() const { return TabEltListe; }

    // Opens each list on its right choice.
    bool GiveRightAnswer(int index) override;

  protected:
    // The sentence's words as fields and a drop-down list for each gap, its choices shuffled; a
    // press beside the lists closes the open one.
    void BuildQuestion(const pugi::xml_node& question) override;
    // Closes the lists and switches them off; a list whose choice is wrong turns red.
    int Grade() override;
    // The sentence with every gap filled with its right choice in green.
    void BuildCorrection() override;
    // Closes an open list and flows the words and lists in wrapping rows, a turn of a dialogue on a
    // new row.
    void LayoutQuestion() override;
    void ClearQuestion() override;

  private:
    void CloseLists(const ViewListeTxt* except = nullptr);

    std::vector<std::string> TabEltQuestion;
    std::vector<std::shared_ptr<platform::Node>> TabElt;
    std::vector<std::shared_ptr<ViewListeTxt>> TabEltListe;
    std::vector<std::vector<ViewListeTxt::Choice>> TabListe;
    std::vector<platform::Subscription> _opens;
    platform::Subscription _pressElsewhere;
    // A press on a list keeps the content still until the lift: a tap that moves a little
    // still opens the list or chooses a row.
    platform::Subscription _liftUnlock;
};

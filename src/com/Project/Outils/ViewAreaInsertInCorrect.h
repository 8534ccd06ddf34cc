#pragma once

#include "com/Project/Outils/ViewEtiqInsertInSentence.h"
#include "platform/scene/Node.h"
#include "platform/text/TextFormat.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The framed box of a sentence that receives tiles in a row, in the order they are put, and
// reads them back as one text; "..." while it holds none. The words inside are plain.
class ViewAreaInsertInCorrect : public platform::Node {
  public:
    using Label = std::shared_ptr<ViewEtiqInsertInSentence>;
    static constexpr const char* kPlaceholder = "...";

    // ratio: the owner's scale, read each time a label is made.
    ViewAreaInsertInCorrect(std::function<double()> ratio, const std::string& text,
                            const platform::TextFormat& format);
    std::string className() const override { return "ViewAreaInsertInCorrect"; }

    void CreateEtiq(const std::string& text, const platform::TextFormat& format, std::size_t index = 0);
    // The labels' texts joined with single spaces ("..." for the placeholder alone).
    std::string GetText() const;
    const std::vector<Label>& GetEtiq() const { return TabElt; }
    bool empty() const;
    // Puts a tile in at index, in the plain look; the placeholder goes when the first tile comes.
    void addEtiq(const Label& label, std::size_t index);
    // Takes a tile out of the list (it stays a child until its new parent takes it); the
    // placeholder comes back when none is left.
    void RemoveEtiq(const ViewEtiqInsertInSentence* label);

  private:
    void OrganiseEtiq();
    void drawFd();

    std::function<double()> _ratio;
    platform::TextFormat _format;
    std::vector<Label> TabElt;
};

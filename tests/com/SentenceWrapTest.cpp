#include "com/KindHelpers.h"
#include "com/LayoutChecks.h"
#include "com/LoneKind.h"
#include "com/Project/Views/ClassActivite/ViewCorrectMultiple.h"
#include "com/Project/Views/ClassActivite/ViewEmpty.h"
#include "com/Project/Views/ClassActivite/ViewFieldInSentence.h"
#include "com/Project/Views/ClassActivite/ViewInsertInCorrectOrder.h"
#include "com/Project/Views/ClassActivite/ViewInsertInSentence.h"
#include "com/Project/Views/ClassActivite/ViewMaj.h"

#include <gtest/gtest.h>

#include <functional>

using namespace testing_support;

namespace {

using NodePtr = std::shared_ptr<platform::Node>;
// Two units of a question that the sentence holds together.
using Glue = std::pair<NodePtr, NodePtr>;

// The view's child of that name and shown text (a label's, or a field's own).
NodePtr child(const platform::Node& view, const std::string& name, const std::string& text) {
    for (const auto& c : view.children()) {
        if (c->name() != name) continue;
        if (auto* tf = dynamic_cast<const platform::TextField*>(c.get()); tf && tf->text() == text) return c;
        for (const auto& g : c->children())
            if (auto* tf = dynamic_cast<const platform::TextField*>(g.get()); tf && tf->text() == text)
                return c;
    }
    return nullptr;
}

// Lays the question out at every width from very narrow to wide: the glued units (children of the
// view) always stand at the top of one row, and nothing passes the width or breaks a word.
template <class Kind>
void sweep(const std::string& xml, const std::function<std::vector<Glue>(LoneKind<Kind>&)>& glued) {
    // An instruction short enough for the narrowest widths, where only the question is swept.
    LoneKind<Kind> v(frame(xml, "C."));
    v.show(0);
    const std::vector<Glue> pairs = glued(v);
    for (double width = 100; width <= 700; width += 7) {
        v.view->Resize(width, 1500);
        for (const auto& [a, b] : pairs) {
            ASSERT_TRUE(a && b);
            EXPECT_DOUBLE_EQ(a->y(), b->y())
                << "width " << width << ": " << a->name() << " and " << b->name() << " apart";
        }
        EXPECT_EQ(pastTheRightEdgeOrBroken(*v.view, width), "") << "width " << width;
    }
}

} // namespace

// In every kind that lays out a sentence the glue holds at any width: a mark with what it
// follows, the word after an apostrophe with it, a gap with the texts glued to it.
TEST(SentenceWrap, GlueHoldsAtEveryWidth) {
    sweep<ViewFieldInSentence>(
        "<question consigneId=\"1\"><![CDATA[Ciao Marco, come|#ti chiami|? E tu?]]></question>", [](auto& v) {
            return std::vector<Glue>{{v.field("reponse"), child(*v.view, "mot", "?")}};
        });
    sweep<ViewEmpty>(
        "<question><sentence><![CDATA[Vorrei un bicchiere dell' #1# fresca.]]></sentence>"
        "<reply id='1'>acqua</reply><reply id='2'>aqua</reply></question>",
        [](auto& v) {
            return std::vector<Glue>{{child(*v.view, "mot", "dell'\u00A0"), v.view->lists().at(0)}};
        });
    sweep<ViewCorrectMultiple>(
        "<question><![CDATA[Ieri ho visto <-un bel|#un bello->. Poi basta]]></question>", [](auto& v) {
            return std::vector<Glue>{{v.view->choices().at(1), child(*v.view, "mot", ".")}};
        });
    sweep<ViewMaj>("<question><word>bevo</word><word>un</word><word>bicchiere</word><word>dell'</word>"
                   "<word>acqua</word><word>fresca.</word></question>",
                   [](auto& v) {
                       return std::vector<Glue>{{v.view->labels().at(3), v.view->labels().at(4)}};
                   });
    sweep<ViewInsertInSentence>(
        "<question><sentence><![CDATA[Vorrei|#1|caffè, grazie|.]]></sentence><reply "
        "id='1'>un</reply></question>",
        [](auto& v) {
            return std::vector<Glue>{{child(*v.view, "mot", "grazie"), child(*v.view, "mot", ".")}};
        });
    // An empty drop area reads "..." and goes with the word before it, the comma with the area.
    sweep<ViewInsertInCorrectOrder>(
        "<question><answerGood><![CDATA[Il libro, domani|#te#lo|,|dico io.]]></answerGood></question>",
        [](auto& v) {
            return std::vector<Glue>{{child(*v.view, "mot", "domani"), v.view->areas().at(0)},
                                     {v.view->areas().at(0), child(*v.view, "mot", ",")}};
        });
}

#include "com/Project/Views/ClassActivite/ExerciseKinds.h"

#include "com/Project/Views/ClassActivite/ViewAsso.h"
#include "com/Project/Views/ClassActivite/ViewChoixRadio.h"
#include "com/Project/Views/ClassActivite/ViewCorrect.h"
#include "com/Project/Views/ClassActivite/ViewCorrectMultiple.h"
#include "com/Project/Views/ClassActivite/ViewCorrectSingle.h"
#include "com/Project/Views/ClassActivite/ViewEmpty.h"
#include "com/Project/Views/ClassActivite/ViewField.h"
#include "com/Project/Views/ClassActivite/ViewFieldInSentence.h"
#include "com/Project/Views/ClassActivite/ViewInsertInCorrectOrder.h"
#include "com/Project/Views/ClassActivite/ViewInsertInSentence.h"
#include "com/Project/Views/ClassActivite/ViewMaj.h"
#include "com/Project/Views/ClassActivite/ViewOrderSentence.h"
#include "platform/system/Trace.h"

#include <functional>
#include <map>

const std::array<const char*, 12> ExerciseKinds::NAMES = {
    "ViewField", "ViewFieldInSentence",  "ViewChoixRadio",      "ViewCorrectSingle",
    "ViewEmpty", "ViewCorrect",          "ViewCorrectMultiple", "ViewMaj",
    "ViewAsso",  "ViewInsertInSentence", "ViewOrderSentence",   "ViewInsertInCorrectOrder",
};

namespace {
using Factory = std::function<std::shared_ptr<BaseView>(std::shared_ptr<pugi::xml_document>)>;

const std::map<std::string, Factory>& factories() {
    static const std::map<std::string, Factory> f = {
        {"ViewField", [](auto xml) { return std::make_shared<ViewField>(std::move(xml)); }},
        {"ViewFieldInSentence",
         [](auto xml) { return std::make_shared<ViewFieldInSentence>(std::move(xml)); }},
        {"ViewEmpty", [](auto xml) { return std::make_shared<ViewEmpty>(std::move(xml)); }},
        {"ViewChoixRadio", [](auto xml) { return std::make_shared<ViewChoixRadio>(std::move(xml)); }},
        {"ViewCorrectSingle", [](auto xml) { return std::make_shared<ViewCorrectSingle>(std::move(xml)); }},
        {"ViewCorrect", [](auto xml) { return std::make_shared<ViewCorrect>(std::move(xml)); }},
        {"ViewCorrectMultiple",
         [](auto xml) { return std::make_shared<ViewCorrectMultiple>(std::move(xml)); }},
        {"ViewMaj", [](auto xml) { return std::make_shared<ViewMaj>(std::move(xml)); }},
        {"ViewAsso", [](auto xml) { return std::make_shared<ViewAsso>(std::move(xml)); }},
        {"ViewInsertInSentence",
         [](auto xml) { return std::make_shared<ViewInsertInSentence>(std::move(xml)); }},
        {"ViewOrderSentence", [](auto xml) { return std::make_shared<ViewOrderSentence>(std::move(xml)); }},
        {"ViewInsertInCorrectOrder",
         [](auto xml) { return std::make_shared<ViewInsertInCorrectOrder>(std::move(xml)); }},
    };
    return f;
}
} // namespace

bool ExerciseKinds::isKind(const std::string& classname) {
    for (const char* n : NAMES)
        if (classname == n) return true;
    return false;
}

std::shared_ptr<BaseView> ExerciseKinds::create(const std::string& classname,
                                                std::shared_ptr<pugi::xml_document> xml) {
    auto it = factories().find(classname);
    if (it != factories().end()) return it->second(std::move(xml));
    if (isKind(classname))
        platform::Trace::line("[ExerciseKinds] the kind " + classname + " is not playable yet");
    return nullptr;
}

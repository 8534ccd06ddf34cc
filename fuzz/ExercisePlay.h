#pragma once

// An exercise file of one kind played in the kind's own view on a headless stage, as the content
// check plays it: every question shown and laid out, answered with its own right answer, graded
// and its correction laid out; then the summary. The file is read as the exercise screen reads
// it: what goes beyond the content limits left out first.

#include "FuzzSupport.h"

#include "com/Project/Check/AnswerKey.h"
#include "com/Project/Check/CheckHost.h"
#include "com/Project/Check/ContentLimits.h"
#include "com/Project/Views/ClassActivite/ExerciseKinds.h"
#include "platform/scene/Stage.h"
#include "platform/system/Random.h"
#include "platform/system/Runtime.h"

#include <memory>
#include <string>

namespace fuzz {

inline void playExercise(const std::string& kind, const std::shared_ptr<pugi::xml_document>& doc) {
    ContentLimits::Apply(*doc, "fuzz.xml", kind);
    platform::Random::seed(1);
    platform::Runtime rt(1080, 1920, true);
    CheckHost host;
    auto view = ExerciseKinds::create(kind, doc);
    fuzz::check(view != nullptr, "a kind of the list without a view", kind);
    view->SetHost(&host);
    rt.stage().addChild(view);
    for (int i = 0; i < view->GetNbQuestion(); ++i) {
        host.phase = CyclePhase::Question;
        view->NextQuestion(i);
        view->Resize(1000, 1500);
        AnswerKey::GiveRight(*view, i);
        // A turn of the phone on the way: the question laid out again, narrow.
        view->Resize(320, 1500);
        host.phase = CyclePhase::Correction;
        host.scores.clear();
        view->ShowCorrection();
        view->Resize(1000, 1500);
        fuzz::check(host.scores.size() == 1, "a correction that does not report one result", kind);
        const int result = host.scores.front().first;
        fuzz::check(result == 0 || result == 1 || result == 2, "a result other than 0, 1 or 2", kind);
        view->ScrollInActif();
        view->ScrollActif();
        fuzz::check(view->GetHeight() >= 0, "a negative content height", kind);
    }
    host.phase = CyclePhase::EndGame;
    view->ShowResume();
    rt.frame();
    view->destructeur();
}

} // namespace fuzz

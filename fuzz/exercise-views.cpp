// An exercise file of one kind (ExerciseInput.h) played in the kind's own view on a headless
// stage, as the content check plays it: every question shown and laid out, answered with its own
// right answer, graded and its correction laid out; then the summary.

#include "ExerciseInput.h"

#include "com/Project/Check/AnswerKey.h"
#include "com/Project/Check/CheckHost.h"
#include "com/Project/Views/ClassActivite/ContentLimits.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "platform/Stage.h"

namespace {
// Larger files take too long a play to be worth their run.
constexpr std::size_t kMaxInput = 4096;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietTrace();
    fuzz::useShippedPackageAndFonts();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInput) return 0;
    fuzz::ExerciseInput in = fuzz::readExercise(data, size);
    if (!in.parsed) return 0;
    // The exercise screen leaves out what goes beyond the content limits before it builds the view.
    ContentLimits::Apply(*in.doc, "fuzz.xml", in.kind);
    platform::Random::seed(1);
    platform::Runtime rt(1080, 1920, true);
    CheckHost host;
    auto view = ExerciseKinds::create(in.kind, in.doc);
    fuzz::check(view != nullptr, "a kind of the list without a view", in.kind);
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
        fuzz::check(host.scores.size() == 1, "a correction that does not report one result", in.kind);
        const int result = host.scores.front().first;
        fuzz::check(result == 0 || result == 1 || result == 2, "a result other than 0, 1 or 2", in.kind);
        view->ScrollInActif();
        view->ScrollActif();
        fuzz::check(view->GetHeight() >= 0, "a negative content height", in.kind);
    }
    host.phase = CyclePhase::EndGame;
    view->ShowResume();
    rt.frame();
    view->destructeur();
    return 0;
}

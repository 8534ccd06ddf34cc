// An exercise file of one kind (ExerciseInput.h) played in the kind's own view on a headless
// stage (ExercisePlay.h), as the content check plays it.

#include "ExerciseInput.h"
#include "ExercisePlay.h"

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
    fuzz::playExercise(in.kind, in.doc);
    return 0;
}

#include "com/Project/Views/ClassActivite/ExerciseHost.h"

const char* PhaseName(CyclePhase phase) {
    switch (phase) {
    case CyclePhase::None:
        return "";
    case CyclePhase::Question:
        return "Question";
    case CyclePhase::Correction:
        return "Correction";
    case CyclePhase::EndGame:
        return "EndGame";
    case CyclePhase::GoMenu:
        return "GoMenu";
    }
    return "";
}

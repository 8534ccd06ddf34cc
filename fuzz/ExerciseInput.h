#pragma once

// The input of the exercise targets: the first byte picks the exercise kind (its index in
// ExerciseKinds::NAMES, modulo their number), the other bytes are the exercise file.

#include "FuzzSupport.h"

#include "com/Project/Views/ClassActivite/ExerciseKinds.h"

#include <memory>
#include <string>

namespace fuzz {

struct ExerciseInput {
    std::string kind;
    std::string text;
    std::shared_ptr<pugi::xml_document> doc = std::make_shared<pugi::xml_document>();
    bool parsed = false;
};

inline ExerciseInput readExercise(const std::uint8_t* data, std::size_t size) {
    ExerciseInput in;
    if (size == 0) return in;
    in.kind = ExerciseKinds::NAMES[data[0] % ExerciseKinds::NAMES.size()];
    in.text = textOf(data + 1, size - 1);
    in.parsed = parseAsApp(in.text, *in.doc);
    return in;
}

} // namespace fuzz

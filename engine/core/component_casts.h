#pragma once
// GetComponent<T> asks "is this component a T?" many times a frame (the interface layout alone asks
// every element for its canvas, its fitter and its layout group). dynamic_cast walks the class tree on
// every ask, though the answer depends only on the component's class and on T. So each world works the
// answer out once per pair and keeps it in a table indexed by two small numbers: the class number a
// component gets when it is attached, and the number of the class asked for.
#include <cstdint>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class ComponentCasts {
public:
    enum Answer : std::uint8_t { kUnknown = 0, kNo = 1, kYes = 2 };

    // The number of a component class in this world (0, 1, 2, ... in the order they are first met).
    std::uint32_t ClassNumber(const std::type_index& type);

    // The number of a class asked for, the same in every world.
    template <class T>
    static std::uint32_t QueryNumber() {
        static const std::uint32_t number = NewQueryNumber();
        return number;
    }

    Answer Get(std::uint32_t query, std::uint32_t classNumber) const {
        if (query >= _answers.size()) return kUnknown;
        const std::vector<Answer>& row = _answers[query];
        return classNumber < row.size() ? row[classNumber] : kUnknown;
    }
    void Keep(std::uint32_t query, std::uint32_t classNumber, bool yes);

private:
    static std::uint32_t NewQueryNumber();
    std::unordered_map<std::type_index, std::uint32_t> _classes;
    std::vector<std::vector<Answer>> _answers;  // [query][class number]
};

}  // namespace engine

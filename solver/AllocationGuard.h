// GuardAllocation: runs one stage of a run and turns a failed allocation under it into the
// stage's code. The stages size their data by the model and its mesh level, so a request beyond
// the memory can come from any container they grow (a std::bad_alloc), or from a size beyond
// what a container can hold at all (a std::length_error); neither may end the run without its
// code. The guard sits at the stage's boundary, so that whatever the stage calls is covered,
// however it is written. Whatever the stage had built is left to its owner's next use or
// destruction, as after any other failure of the stage.
#pragma once

#include <new>
#include <stdexcept>
#include <utility>

template <class Stage> int GuardAllocation(int code, Stage&& stage)
{
    try {
        return std::forward<Stage>(stage)();
    } catch (const std::bad_alloc&) {
        return code;
    } catch (const std::length_error&) {
        return code;
    }
}

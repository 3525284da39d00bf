#pragma once
// A process-wide event with listeners added and removed by id; firing calls
// a copy of the list, so a listener may remove itself.
#include <functional>
#include <utility>
#include <vector>

namespace game {

template <class... Args>
class Signal {
public:
    int Add(std::function<void(Args...)> listener) {
        listeners_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    void Remove(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { listeners_.clear(); }
    bool HasListeners() const { return !listeners_.empty(); }
    void Fire(Args... args) const {
        auto copy = listeners_;
        for (auto& e : copy) e.fn(args...);
    }

private:
    struct Entry {
        int id;
        std::function<void(Args...)> fn;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace game

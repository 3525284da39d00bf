#pragma once
// A map that keeps its entries in the order of first insertion. Replacing a
// value keeps the entry's place, so a settings file read and written again
// keeps its order. Lookups are hashed: a damaged file with many thousands of
// distinct keys still reads in linear time.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Kestrune::Configuration {

template <class Value>
class OrderedMap {
public:
    using Entry = std::pair<std::string, Value>;

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    const Entry& at(size_t index) const { return entries_[index]; }

    bool contains(std::string_view key) const { return index_.find(std::string(key)) != index_.end(); }

    const Value* find(std::string_view key) const {
        auto it = index_.find(std::string(key));
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    Value* find(std::string_view key) {
        auto it = index_.find(std::string(key));
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }

    // The entry for `key`, appended with a default value when new.
    Value& operator[](std::string_view key) {
        auto [it, inserted] = index_.try_emplace(std::string(key), entries_.size());
        if (inserted) entries_.emplace_back(std::string(key), Value{});
        return entries_[it->second].second;
    }

    bool erase(std::string_view key) {
        auto it = index_.find(std::string(key));
        if (it == index_.end()) return false;
        size_t removed = it->second;
        index_.erase(it);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(removed));
        for (auto& [name, position] : index_)
            if (position > removed) --position;
        return true;
    }

    void clear() {
        entries_.clear();
        index_.clear();
    }

    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.entries_ == b.entries_; }

private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t> index_;
};

}  // namespace Kestrune::Configuration

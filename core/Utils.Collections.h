#pragma once
// The list family of Utils: random choice, shuffling, intersections, key/value payloads
// for the event bus, safe unboxing of payloads and debug texts. Random draws come from
// the one seedable source (engine::Random), so runs repeat for a seed.

#include <algorithm>
#include <any>
#include <charconv>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Random.h"

namespace game::Utils {

// A key/value payload built by Hash.
using Hashtable = std::unordered_map<std::string, std::any>;

// A uniformly drawn item of `list` not in `excludeList`; T{} when none is left.
template <class T>
T GetRandomItem(const std::vector<T>& list, const std::vector<T>& excludeList = {}) {
    if (excludeList.empty()) {
        if (list.empty()) return T{};
        return list[engine::Random::Range(0, static_cast<int>(list.size()))];
    }
    std::vector<const T*> candidates;
    for (const T& item : list)
        if (std::find(excludeList.begin(), excludeList.end(), item) == excludeList.end()) candidates.push_back(&item);
    if (candidates.empty()) return T{};
    return *candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
}

// Every index (ascending) whose element equals `item`.
template <class T>
std::vector<int> AllIndexOf(const std::vector<T>& list, const T& item) {
    std::vector<int> indices;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == item) indices.push_back(static_cast<int>(i));
    return indices;
}

// A uniformly drawn index among those whose element equals `item`; -1 when none does.
template <class T>
int RandomIndexOf(const std::vector<T>& list, const T& item) {
    std::vector<int> indices = AllIndexOf(list, item);
    if (indices.empty()) return -1;
    return indices[engine::Random::Range(0, static_cast<int>(indices.size()))];
}

// Fisher-Yates from the end, in place.
template <class T>
std::vector<T>& Shuffle(std::vector<T>& list) {
    for (int n = static_cast<int>(list.size()); n > 1; --n) {
        int k = engine::Random::Range(0, n);
        std::swap(list[k], list[n - 1]);
    }
    return list;
}

// The elements of the first inner list, in order and with their repetitions, that are
// not excluded and occur in every other inner list.
template <class T>
std::vector<T> GetIntersectionWithExcludeList(const std::vector<std::vector<T>>& totalList,
                                              const std::vector<T>& excludeList = {}) {
    std::vector<T> result;
    if (totalList.empty()) return result;
    auto contains = [](const std::vector<T>& v, const T& x) { return std::find(v.begin(), v.end(), x) != v.end(); };
    for (const T& x : totalList.front()) {
        if (contains(excludeList, x)) continue;
        if (std::all_of(totalList.begin() + 1, totalList.end(),
                        [&](const std::vector<T>& v) { return contains(v, x); }))
            result.push_back(x);
    }
    return result;
}

template <class C>
void Swap(C& array, int indexA, int indexB) {
    using std::swap;
    swap(array[indexA], array[indexB]);
}

std::vector<std::string> MergeArray(const std::vector<std::string>& first, const std::vector<std::string>& second);

// Pairs (key, value, key, value, ...) into a table. Keys are texts; a repeated key
// throws std::invalid_argument. An odd count is logged and gives an empty table.
Hashtable Hash(const std::vector<std::any>& args);

// The payload as a T when it holds exactly a T (not a convertible or derived type);
// otherwise T{}.
template <class T>
T EnsureObject(const std::any& obj) {
    if (const T* value = std::any_cast<T>(&obj)) return *value;
    return T{};
}

// A protobuf repeated field (or any range) copied into a list.
template <class Field>
auto ConvertRepetatedFieldToList(const Field& fieldList) {
    using T = std::remove_cvref_t<decltype(*std::begin(fieldList))>;
    return std::vector<T>(std::begin(fieldList), std::end(fieldList));
}

namespace detail {
template <class T>
concept Nullable = !std::is_convertible_v<const T&, std::string_view> && requires(const T& t) {
    static_cast<bool>(t);
    *t;
};

template <class T>
void AppendText(std::string& out, const T& item) {
    if constexpr (std::is_same_v<std::decay_t<T>, const char*> || std::is_same_v<std::decay_t<T>, char*>) {
        out += item ? std::string_view(item) : std::string_view("null");
    } else if constexpr (Nullable<T>) {
        if (!item)
            out += "null";
        else
            AppendText(out, *item);
    } else if constexpr (std::is_same_v<T, bool>) {
        out += item ? "True" : "False";
    } else if constexpr (std::is_arithmetic_v<T>) {
        char buffer[32];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, item);
        if (ec == std::errc{}) out.append(buffer, end);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        out += std::string_view(item);
    } else {
        std::ostringstream text;
        text << item;
        out += text.str();
    }
}
}  // namespace detail

// One line per inner list: each element's text and a blank; "null" for a missing
// element, "null list" for a missing inner list (pointers, optionals).
template <class Outer>
std::string Get2DListLogText(const Outer& list) {
    std::string text;
    auto line = [&text](const auto& elements) {
        for (const auto& element : elements) {
            detail::AppendText(text, element);
            text += ' ';
        }
        text += '\n';
    };
    for (const auto& inner : list) {
        if constexpr (detail::Nullable<std::remove_cvref_t<decltype(inner)>>) {
            if (inner)
                line(*inner);
            else
                text += "null list\n";
        } else {
            line(inner);
        }
    }
    return text;
}

// Calls `act` with 0 to length - 1; an exception from it is logged and ends the walk.
void IteratorHandle(int length, const std::function<void(int)>& act);

}  // namespace game::Utils

#pragma once

#include <optional>
#include <utility>
#include <variant>

namespace quendral {

// A value or the error that kept it from being made. The standard one arrives with C++23;
// this is the small part of it the project needs.
template <typename E>
struct Unexpected {
    E error;
};

template <typename E>
Unexpected(E) -> Unexpected<E>;

template <typename T, typename E>
class [[nodiscard]] Expected {
  public:
    Expected(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Expected(Unexpected<E> failure) : state_(std::in_place_index<1>, std::move(failure.error)) {}

    bool has_value() const { return state_.index() == 0; }
    explicit operator bool() const { return has_value(); }

    T& value() { return std::get<0>(state_); }
    const T& value() const { return std::get<0>(state_); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    const E& error() const { return std::get<1>(state_); }

  private:
    std::variant<T, E> state_;
};

// Success carries nothing, and costs next to nothing: it is made and passed on once per pixel.
template <typename E>
class [[nodiscard]] Expected<void, E> {
  public:
    // Not defaulted: `return {};` would then clear the whole error's room first.
    Expected() noexcept {}
    Expected(Unexpected<E> failure) : error_(std::move(failure.error)) {}

    bool has_value() const { return !error_.has_value(); }
    explicit operator bool() const { return has_value(); }
    const E& error() const { return *error_; }

  private:
    std::optional<E> error_;
};

}  // namespace quendral

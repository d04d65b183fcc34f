/*
 * Holds one setting in memory and mirrors it to the preferences. Construction restores the stored
 * value, or stores the default when there is none, and reports the result to the callback. After
 * that Value() reads only the copy in memory, and SetValue() updates that copy, stores it and then
 * notifies.
 */
#pragma once
// A bool or enumeration kept in the preferences under "local:" + key. A bool is stored as
// "True"/"False"; an enumeration as its member name.
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/enum_names.h"
#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "ioc/type_name.h"

namespace rumpus::core {

class UnsupportedStoredTypeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

template <typename T>
class PlayerPrefsStoredValue {
  public:
    PlayerPrefsStoredValue(std::string key, T defaultValue)
        : PlayerPrefsStoredValue(std::move(key), nullptr, defaultValue) {}
    // A null callback is replaced by one that does nothing, since calling an empty std::function
    // would throw.
    PlayerPrefsStoredValue(std::string key, std::function<void(T)> onValueChanged, T defaultValue)
        : key_(std::move(key)),
          FullKey("local:" + key_),
          defaultValue_(defaultValue),
          onValueChanged_(onValueChanged ? std::move(onValueChanged) : [](T) {}) {
        value_ = Restore();
        // The listener gets the starting value too, restored or default. It runs inside the
        // constructor, so it must not reach back to the variable being initialised.
        onValueChanged_(value_);
    }

    T Value() const { return value_; }
    // There is no check for an equal value: setting the same one again stores and notifies again.
    void SetValue(T value) {
        value_ = value;
        Save();
        onValueChanged_(value_);
    }

    const std::string& Key() const { return key_; }

  private:
    T Restore() {
        if (!engine::Prefs::HasKey(FullKey)) {
            // Save() writes value_, so the default has to be in it first.
            value_ = defaultValue_;
            Save();
            return defaultValue_;
        }
        std::string text = engine::Prefs::GetString(FullKey);
        if constexpr (std::is_same_v<T, bool>) {
            // Only the exact text "True" is true; "true" or "1" reads as false.
            return text == "True";
        } else if constexpr (engine::NamedEnum<T>) {
            if (auto parsed = engine::ParseEnum<T>(text)) return *parsed;
            // A name that no longer exists must not block start-up for ever: fall back and rewrite.
            engine::Log::Warning("Stored value '{}' of {} is not a member of {}; using {}", text, FullKey,
                                 ioc::TypeName<T>(), engine::EnumName(defaultValue_));
            value_ = defaultValue_;
            Save();
            return defaultValue_;
        } else {
            throw Unsupported();
        }
    }

    void Save() {
        if constexpr (std::is_same_v<T, bool>) {
            engine::Prefs::SetString(FullKey, value_ ? "True" : "False");
        } else if constexpr (engine::NamedEnum<T>) {
            engine::Prefs::SetString(FullKey, engine::EnumName(value_));
        } else {
            throw Unsupported();
        }
    }

    static UnsupportedStoredTypeError Unsupported() {
        return UnsupportedStoredTypeError("type " + ioc::TypeName<T>() +
                                          " is not supported yet in PlayerPrefsStoredValue");
    }

    // Must stay declared before FullKey: members are initialised in declaration order, and FullKey
    // is built from this one.
    std::string key_;

  public:
    const std::string FullKey;

  private:
    T defaultValue_;
    std::function<void(T)> onValueChanged_;
    T value_{};
};

}  // namespace rumpus::core

#pragma once
// How a tween reads and writes its value. A channel is made once per tween; applying it each
// frame allocates nothing.
#include <cmath>
#include <concepts>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <type_traits>

namespace engine::tween {

class IValueChannel {
  public:
    virtual ~IValueChannel() = default;
    // Reads the start value and fixes the end value (a relative end is added to the start).
    virtual void Capture(bool relative) = 0;
    // Writes start + change × (cycles + progress); cycles counts whole changes already made by
    // incremental loops. Progress may leave [0, 1] for overshooting eases.
    virtual void Apply(double cycles, double progress) = 0;
    // How far the value travels from start to end (units, or degrees for rotations).
    virtual double Distance() const = 0;
};

template <typename T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, double> || std::same_as<T, glm::vec2> ||
    std::same_as<T, glm::vec3> || std::same_as<T, glm::vec4> || std::same_as<T, glm::quat>;

template <TweenValue T>
class ValueChannel : public IValueChannel {
  public:
    ValueChannel(std::function<T()> getter, std::function<void(T)> setter, T end)
        : getter_(std::move(getter)), setter_(std::move(setter)), endSetting_(end) {}

    void Capture(bool relative) override {
        start_ = getter_();
        if constexpr (std::is_same_v<T, glm::quat>)
            end_ = relative ? start_ * endSetting_ : endSetting_;
        else
            end_ = relative ? start_ + endSetting_ : endSetting_;
        AdjustEnd();
    }

    void Apply(double cycles, double progress) override {
        if constexpr (std::is_same_v<T, glm::quat>) {
            setter_(glm::slerp(start_, end_, static_cast<float>(progress)));
        } else if constexpr (std::is_floating_point_v<T>) {
            setter_(static_cast<T>(start_ + (end_ - start_) * static_cast<T>(cycles + progress)));
        } else {
            setter_(start_ + (end_ - start_) * static_cast<float>(cycles + progress));
        }
    }

    double Distance() const override {
        if constexpr (std::is_same_v<T, glm::quat>) {
            const float dot = std::fabs(glm::dot(start_, end_));
            return glm::degrees(2.0 * std::acos(std::fmin(dot, 1.0f)));
        } else if constexpr (std::is_floating_point_v<T>) {
            return std::fabs(static_cast<double>(end_ - start_));
        } else {
            return glm::length(end_ - start_);
        }
    }

  protected:
    // Lets a subclass move the captured end (shortest-path Euler angles).
    virtual void AdjustEnd() {}

    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T endSetting_;
    T start_{};
    T end_{};
};

// Euler angles in degrees, tweened angle by angle. An absolute end turns the short way round on
// each axis; a relative one turns by exactly the given angles (so 360 is a full turn).
class EulerChannel final : public ValueChannel<glm::vec3> {
  public:
    using ValueChannel::ValueChannel;
    void Capture(bool relative) override {
        relative_ = relative;
        ValueChannel::Capture(relative);
    }

  private:
    void AdjustEnd() override {
        if (relative_) return;
        for (int i = 0; i < 3; ++i) {
            const float delta = std::remainder(end_[i] - start_[i], 360.0f);
            end_[i] = start_[i] + delta;
        }
    }
    bool relative_ = false;
};

}  // namespace engine::tween

#include "src/foundation/TavrinExtensions.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/navmesh/NavMesh.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/foundation/CoroutineRunner.h"

namespace ropemaze {

using engine::Tween;
using engine::Vector3;

const engine::KeyframeCurve TavrinExtensions::jumpingCurve({
    {0.0f, 0.0f, 6.2f, 6.2f, 0.333f, 0.17f},
    {0.5f, 1.0f, 0.0f, 0.0f, 0.5f, 0.5f},
    {1.0f, 0.0f, -6.2f, -6.2f, 0.17f, 0.333f},
});

const std::map<int, engine::Color> TavrinExtensions::colorByLevel = {
    {0, {1, 1, 1, 1}}, {1, {0.25f, 1, 0.3f, 1}}, {2, {0.9f, 0.25f, 1, 1}}};

const std::map<int, std::string> TavrinExtensions::frameByLevel = {
    {0, "frame_0"}, {1, "frame_1"}, {2, "frame_2"}};

namespace {

constexpr float kZoomSeconds = 0.15f;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

std::vector<std::string_view> Split(std::string_view s) {
    std::vector<std::string_view> parts;
    if (s.empty()) return parts;
    for (size_t start = 0;;) {
        size_t at = s.find(';', start);
        parts.push_back(s.substr(start, at == std::string_view::npos ? at : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

std::string ShortestText(double v) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc{} ? std::string(buffer, end) : std::string();
}

std::string ShortestText(float v) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc{} ? std::string(buffer, end) : std::string();
}

template <class... Args>
std::string Format(const char* pattern, Args... args) {
    char buffer[96];
    int n = std::snprintf(buffer, sizeof buffer, pattern, args...);
    return std::string(buffer, n > 0 ? std::min<size_t>(n, sizeof buffer - 1) : 0);
}

// The parts of a time span, each truncated toward zero like the span's own fields.
struct Span {
    long long total, days, hours, minutes, seconds;
    explicit Span(double secondsIn)
        : total(static_cast<long long>(std::trunc(secondsIn))),
          days(total / 86400),
          hours(total / 3600 % 24),
          minutes(total / 60 % 60),
          seconds(total % 60) {}
};

engine::Routine RoutineJump(engine::Ref<engine::SceneObject> jumper, Vector3 endPos, float height,
                            float jumpTime, std::function<void()> actionEnd,
                            std::optional<Vector3> startPos) {
    if (!jumper) {
        if (actionEnd) actionEnd();
        co_return;
    }
    float elapsed = 0;
    engine::Transform& first = jumper->GetTransform();
    const float lift = height + std::fabs(first.Position().y - endPos.y);
    const Vector3 start = startPos.value_or(first.Position());
    first.SetPosition(start);
    for (;;) {
        if (elapsed >= jumpTime) {
            if (actionEnd) actionEnd();
            if (jumper) jumper->GetTransform().SetPosition(endPos);
            co_return;
        }
        if (!jumper) {
            if (actionEnd) actionEnd();
            co_return;
        }
        const float t = elapsed / jumpTime;
        const float along = std::clamp(t, 0.0f, 1.0f);
        jumper->GetTransform().SetPosition(start + (endPos - start) * along +
                                           Vector3::Up() *
                                               (TavrinExtensions::jumpingCurve.Evaluate(t) * lift));
        elapsed += engine::Time::DeltaTime();
        co_await engine::NextFrame{};
    }
}

}  // namespace

// --- popups and panels ---------------------------------------------------------------------

Tween TavrinExtensions::DoOpen(engine::RectTransform* rct, std::function<void()> actOnComplete) {
    if (!rct) return Tween{};
    engine::SceneObject& object = rct->Owner();
    Tween::KillTarget(*rct);
    Tween::KillTarget(object);
    object.GetTransform().SetLocalScale(Vector3::Zero());
    object.SetActive(true);
    return Tween::Scale(object.GetTransform(), 1, kZoomSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetUnscaled()
        .OnComplete(std::move(actOnComplete));
}

Tween TavrinExtensions::DoClose(engine::RectTransform* rct, std::function<void()> actOnComplete) {
    if (!rct) return Tween{};
    return Tween::Scale(rct->GetTransform(), 0, kZoomSeconds)
        .SetEase(engine::Ease::InBack)
        .SetUnscaled()
        .OnComplete(std::move(actOnComplete));
}

engine::RectTransform* TavrinExtensions::AsRectTransform(engine::Transform& tr) {
    return engine::RectTransform::Of(tr.Owner());
}

// --- numbers and values --------------------------------------------------------------------

int TavrinExtensions::ToInt(const std::string& input) {
    int32_t value = 0;
    return ParseNumber(input, value) ? value : 0;
}

int TavrinExtensions::GetAgenTypeIDByName(const std::string& agentTypeName) {
    const int count = engine::NavMesh::GetSettingsCount();
    for (int i = 0; i < count; ++i) {
        engine::NavMeshBuildSettings settings = engine::NavMesh::GetSettingsByIndex(i);
        if (settings.name == agentTypeName) return settings.agentTypeID;
    }
    return -1;
}

bool TavrinExtensions::IsInside(Vector3 me, Vector3 posBox, Vector3 sizeBox) {
    auto within = [](float v, float centre, float half) {
        return v >= centre - half && v <= centre + half;
    };
    return within(me.x, posBox.x, sizeBox.x) && within(me.y, posBox.y, sizeBox.y) &&
           within(me.z, posBox.z, sizeBox.z);
}

bool TavrinExtensions::IsInside(Vector2Int me, Vector2Int min, Vector2Int max) {
    return me.x >= min.x && me.x <= max.x && me.y >= min.y && me.y <= max.y;
}

engine::Collider2D* TavrinExtensions::GetNearest(std::span<engine::Collider2D* const> found,
                                                 Vector3 pos) {
    engine::Collider2D* nearest = nullptr;
    float best = INFINITY;
    for (engine::Collider2D* c : found) {
        if (!c) continue;
        float d = (c->GetTransform().Position() - pos).SqrMagnitude();
        if (d < best) {
            best = d;
            nearest = c;
        }
    }
    return nearest;
}

engine::Transform* TavrinExtensions::GetFirstInactiveChild(engine::Transform& parent) {
    engine::SceneObject& owner = parent.Owner();
    for (size_t i = 0; i < owner.ChildCount(); ++i)
        if (!owner.Child(i).ActiveSelf()) return &owner.Child(i).GetTransform();
    return nullptr;
}

Vector3 TavrinExtensions::GetPositionOnArc(Vector3 center, Vector3 forward, Vector3 right,
                                           float arcAngle, float radius, int total, int index) {
    if (total <= 1) return center + forward * radius;
    const float degrees = -arcAngle / 2 + arcAngle * static_cast<float>(index) / (total - 1);
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    const Vector3 direction = forward + right * std::tan(radians);
    return center + direction * radius;
}

Vector3 TavrinExtensions::GetPositionSurround(Vector3 center, Vector3 forward, Vector3 right,
                                              float radius, int total, int index) {
    if (index < 0 || index >= total) {
        engine::Log::Warning(
            Format("Cannot find position, index is out of range! total = %d; "
                   "index = %d",
                   total, index));
        return center;
    }
    constexpr float kTurn = 2 * std::numbers::pi_v<float>;
    if (total == 1) {
        const float angle = engine::Random::Range(0.0f, kTurn);
        return center + Vector3{std::cos(angle), 0, std::sin(angle)} * radius;
    }
    const float angle = static_cast<float>(index) * kTurn / static_cast<float>(total);
    return center + (right * std::cos(angle) + forward.Normalized() * std::sin(angle)) * radius;
}

bool TavrinExtensions::SameName(std::string_view a, std::string_view b, bool ignoreCase) {
    if (a.size() != b.size()) return false;
    if (!ignoreCase) return a == b;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

void TavrinExtensions::DrawGizmosCube(Vector3 center, Vector3 extend, engine::Quaternion rot) {
    // Corner i has bit 0 for +x, bit 1 for +y, bit 2 for +z; an edge joins corners that
    // differ in one bit.
    Vector3 corners[8];
    for (int i = 0; i < 8; ++i) {
        Vector3 local{i & 1 ? extend.x : -extend.x, i & 2 ? extend.y : -extend.y,
                      i & 4 ? extend.z : -extend.z};
        corners[i] = center + rot * local;
    }
    for (int i = 0; i < 8; ++i)
        for (int bit = 1; bit < 8; bit <<= 1)
            if (!(i & bit)) engine::RenderSystem::DrawDebugLine(corners[i], corners[i | bit]);
}

// --- screen mapping ------------------------------------------------------------------------

engine::UIRect TavrinExtensions::GetViewportRect(const engine::Bounds& bounds,
                                                 const engine::Camera& cam) {
    const Vector3 lo = bounds.Min(), hi = bounds.Max();
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (int corner = 0; corner < 8; ++corner) {
        Vector3 p{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
        Vector3 v = cam.WorldToViewportPoint(p);
        minX = std::min(minX, v.x);
        minY = std::min(minY, v.y);
        maxX = std::max(maxX, v.x);
        maxY = std::max(maxY, v.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

engine::UIRect TavrinExtensions::CalculateViewportPos(engine::Transform& element,
                                                      const engine::Camera& cam) {
    std::vector<engine::Renderer*> renderers;
    element.Owner().GetComponentsInChildren(renderers, true);
    if (renderers.empty()) {
        Vector3 v = cam.WorldToViewportPoint(element.Position());
        return {v.x, v.y, 0, 0};
    }
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const engine::Renderer* r : renderers) {
        engine::UIRect rect = GetViewportRect(r->WorldBounds(), cam);
        minX = std::min(minX, rect.x);
        minY = std::min(minY, rect.y);
        maxX = std::max(maxX, rect.x + rect.width);
        maxY = std::max(maxY, rect.y + rect.height);
    }
    return {(minX + maxX) / 2, (minY + maxY) / 2, maxX - minX, maxY - minY};
}

engine::UIRect TavrinExtensions::CalculateAnchorPos(engine::Transform& element,
                                                    const engine::Camera& cam,
                                                    engine::RectTransform& rctParent) {
    const engine::UIRect v = CalculateViewportPos(element, cam);
    const engine::UIRect parent = rctParent.Rect();
    return {v.x * parent.width, v.y * parent.height, v.width * parent.width,
            v.height * parent.height};
}

// --- hop -----------------------------------------------------------------------------------

engine::RoutineHandle TavrinExtensions::JumpTo(engine::Transform& jumper, Vector3 endPos,
                                               float height, float jumpTime,
                                               std::function<void()> actionEnd,
                                               std::optional<Vector3> startPos) {
    return CoroutineRunner::Run(
        RoutineJump(&jumper.Owner(), endPos, height, jumpTime, std::move(actionEnd), startPos));
}

// --- text ----------------------------------------------------------------------------------

std::string TavrinExtensions::ToStringLine(const std::vector<int>& list) {
    std::string line;
    for (size_t i = 0; i < list.size(); ++i) line += (i ? ";" : "") + std::to_string(list[i]);
    return line;
}

std::string TavrinExtensions::ToStringLine(const std::vector<float>& list) {
    std::string line;
    for (size_t i = 0; i < list.size(); ++i) line += (i ? ";" : "") + ShortestText(list[i]);
    return line;
}

std::string TavrinExtensions::ToStringLine(const std::vector<std::string>& list) {
    std::string line;
    for (size_t i = 0; i < list.size(); ++i) line += (i ? ";" : "") + list[i];
    return line;
}

std::vector<int> TavrinExtensions::ToListInt(const std::string& str, int ignoreValue) {
    std::vector<int> values;
    for (std::string_view part : Split(str)) {
        int32_t v = 0;
        if (ParseNumber(part, v) && v != ignoreValue) values.push_back(v);
    }
    return values;
}

std::vector<float> TavrinExtensions::ToListFloat(const std::string& str) {
    std::vector<float> values;
    for (std::string_view part : Split(str)) {
        float v = 0;
        if (ParseNumber(part, v)) values.push_back(v);
    }
    return values;
}

std::vector<std::string> TavrinExtensions::ToListString(const std::string& str) {
    std::vector<std::string> values;
    for (std::string_view part : Split(str)) values.emplace_back(part);
    return values;
}

std::string TavrinExtensions::ToStringReadDHMS(double time) {
    Span s(time);
    if (s.days != 0)
        return Format("%lldd %lldh %lldm %llds", s.days, s.hours, s.minutes, s.seconds);
    if (s.hours != 0) return Format("%lldh %lldm %llds", s.hours, s.minutes, s.seconds);
    if (s.minutes != 0) return Format("%lldm %llds", s.minutes, s.seconds);
    return Format("%llds", s.seconds);
}

std::string TavrinExtensions::ToStringReadDHM(double time) {
    Span s(time);
    if (s.days != 0) return Format("%lldD %lldH %lldM", s.days, s.hours, s.minutes);
    if (s.hours != 0) return Format("%lldH %lldM", s.hours, s.minutes);
    return Format("%lldM", s.minutes);
}

std::string TavrinExtensions::ToStringRead(double time) {
    Span s(std::fabs(time));
    return Format("%lld:%lld:%lld:%lld", s.days, s.hours, s.minutes, s.seconds);
}

std::string TavrinExtensions::ShowTimeSpan(double iTimeSpan, bool needToShowHourAsZero) {
    Span s(iTimeSpan);
    if (s.days != 0)
        return Format("%lldd %02lld:%02lld:%02lld", s.days, s.hours, s.minutes, s.seconds);
    if (s.hours != 0 || needToShowHourAsZero)
        return Format("%02lld:%02lld:%02lld", s.hours, s.minutes, s.seconds);
    return Format("%02lld:%02lld", s.minutes, s.seconds);
}

std::string TavrinExtensions::ShowTimeSpanHoursMinutesSeconds(double iTimeSpan) {
    Span s(iTimeSpan);
    return Format("%02lld:%02lld:%02lld", s.total / 3600, s.minutes, s.seconds);
}

std::string TavrinExtensions::ShowTimeSpanHoursMinutes(double iTimeSpan) {
    Span s(iTimeSpan);
    return Format("%02lld:%02lld", s.total / 3600, s.minutes);
}

std::string TavrinExtensions::ShowTimeSpanHoursMinutesAMPM(double iTimeSpan) {
    Span s(iTimeSpan);
    long long hour = s.hours % 12 == 0 ? 12 : s.hours % 12;
    return Format("%02lld:%02lld %s", hour, s.minutes, s.hours < 12 ? "am" : "pm");
}

std::string TavrinExtensions::ShowTimeMMSS(double timeInSeconds) {
    const auto whole = static_cast<long long>(std::floor(timeInSeconds));
    return Format("%02lld:%02lld", whole / 60, whole % 60);
}

std::string TavrinExtensions::ShowTimeMSS(double timeInSeconds) {
    const auto whole = static_cast<long long>(std::floor(timeInSeconds));
    return Format("%lld:%02lld", whole / 60, whole % 60);
}

std::string TavrinExtensions::ToRoman(int number) {
    if (number < 1 || number > 3999) return {};
    static const std::pair<int, const char*> kNumerals[] = {
        {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
        {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
    std::string text;
    for (const auto& [value, letters] : kNumerals)
        for (; number >= value; number -= value) text += letters;
    return text;
}

std::string TavrinExtensions::ToShortString(double iValue) {
    if (!std::isfinite(iValue)) return "???";
    if (iValue >= 1000) {
        // Groups of three digits above the leading ones pick the suffix.
        int group = 0;
        double scaled = iValue;
        while (scaled >= 1000) {
            scaled /= 1000;
            ++group;
        }
        long long whole = static_cast<long long>(scaled);
        long long hundredths = static_cast<long long>((scaled - whole) * 100 + 1e-7);
        if (iValue < 9.0e18) {
            // Exact digits while the value fits a whole number.
            long long n = static_cast<long long>(iValue), divisor = 1;
            for (int i = 0; i < group; ++i) divisor *= 1000;
            whole = n / divisor;
            hundredths = n % divisor / (divisor / 100);
        }
        std::string suffix;
        static const char* kNamed[] = {"K", "M", "B", "T"};
        if (group <= 4) {
            suffix = kNamed[group - 1];
        } else {
            int index = std::min(group - 5, 26 * 26 - 1);
            suffix = {static_cast<char>('a' + index / 26), static_cast<char>('a' + index % 26)};
        }
        return Format("%lld.%02lld", whole, hundredths) + suffix;
    }
    if (iValue >= 1) return std::to_string(static_cast<long long>(iValue));
    const double nudge = iValue >= 0 ? 1e-7 : -1e-7;  // 0.29 * 100 is 28.999...
    return ShortestText(std::trunc(iValue * 100 + nudge) / 100);
}

void TavrinExtensions::SetText(engine::Text* txt, const std::string& content) {
    if (txt) txt->SetText(content);
}

std::string TavrinExtensions::Break(const std::string& input) {
    std::string text;
    text.reserve(input.size());
    for (size_t i = 0; i < input.size(); ++i) {
        if (input[i] == '\\' && i + 1 < input.size() && input[i + 1] == 'n') {
            text.push_back('\n');
            ++i;
        } else {
            text.push_back(input[i]);
        }
    }
    return text;
}

}  // namespace ropemaze

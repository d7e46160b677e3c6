#include "game/data/Utils.h"

#include <cfenv>
#include <cmath>
#include <stdexcept>

#include "engine/services/Log.h"

namespace UI {

std::string Utils::FormatBigInt(const BigInteger& bigInt) {
    const std::string s = bigInt.ToString();
    const size_t n = s.size();
    if (n <= 3) return s;
    const size_t group = (n - 1) / 3;
    if (group >= 34) {
        // Past the suffix table: mantissa and decimal exponent.
        const bool negative = s[0] == '-';
        const std::string digits = negative ? s.substr(1) : s;
        return (negative ? "-" : "") + digits.substr(0, 1) + "." + digits.substr(1, 2) + "e" +
               std::to_string(digits.size() - 1);
    }
    const size_t a = (n - 1) % 3;
    std::string r = s.substr(0, a + 3);
    r.insert(a + 1, ".");
    r += GetA_Z(static_cast<int>(group));
    if (r.rfind("-.", 0) == 0) r.insert(1, "0");
    return r;
}

std::string Utils::GetA_Z(int num) {
    if (num == 10) return "J";
    if (num >= 1 && num <= 26) return std::string(1, static_cast<char>('a' + num - 1));
    if (num >= 27 && num <= 33) return ExtraChar[num - 27];
    engine::Log::Error("[Utils] no suffix for thousands group " + std::to_string(num));
    return {};
}

namespace {
int32_t RoundHalfEven(double v) {
    if (std::isnan(v)) return 0;
    const double r = std::nearbyint(v);  // the default rounding mode: nearest, ties to even
    return SaturateToInt32(r);
}
}  // namespace

int32_t Utils::ToPercent(float value) { return RoundHalfEven(static_cast<double>(value * 100.0f)); }
int32_t Utils::ToPercent(double value) { return RoundHalfEven(value * 100.0); }

std::mt19937& Utils::Random() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

bool Utils::GetRandom(float value) {
    std::uniform_int_distribution<int> d(0, 99);
    return static_cast<float>(d(Random())) < value;
}

std::vector<int32_t> Utils::Str2IntArr(std::string_view str) {
    std::vector<int32_t> out;
    size_t start = 0;
    while (true) {
        const size_t end = str.find(',', start);
        const std::string piece(str.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        size_t used = 0;
        long long v = 0;
        try {
            v = std::stoll(piece, &used, 10);
        } catch (const std::exception&) {
            used = 0;
        }
        if (used == 0 || used != piece.size() || v < INT32_MIN || v > INT32_MAX)
            throw std::invalid_argument("Str2IntArr: \"" + piece + "\" is not an integer");
        out.push_back(static_cast<int32_t>(v));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}

}  // namespace UI

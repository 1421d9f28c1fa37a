/*
 * Checks that numbers turn into text and back by the same rules whatever locale is in force. Fixed
 * decimals are compared with a table and with printf; float and double texts are parsed back and
 * compared bit for bit. The parsers report success as a bool, and the tests of bad input fill the
 * output with a known value first to see that a failure leaves it alone. The integer and float
 * tables each serve a narrow and a wide parser. The last test repeats a sample under a locale with
 * a decimal comma.
 */
#include "engine/core/Number.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <locale>
#include <random>
#include <string>

namespace engine {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// NaN is unequal to itself, so a result that should be NaN is checked with isnan or by its text.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// ---------------------------------------------------------------------------------- FormatFixed

struct FixedCase {
    double value;
    // Digits after the point. Below 0 counts as 0, and 5000 is cut to 1100.
    int decimals;
    const char* expected;
};

// Rounding goes by the stored double, not the decimal in the source. 0.125 is exactly 1/8 and so a
// true tie at two decimals, while 2.675 is stored a little lower and goes down to 2.67. Near 2^49
// neighbouring doubles are 0.125 apart, so adding half a hundredth and cutting would change
// nothing and give .12 instead of .13.
const FixedCase kFixedCases[] = {
    {0.0, 2, "0.00"},
    {1.0, 2, "1.00"},
    {1.5, 2, "1.50"},
    {-1.5, 2, "-1.50"},
    {1234.5678, 2, "1234.57"},
    {0.1, 3, "0.100"},
    {123.456, 0, "123"},
    {0.5, 3, "0.500"},
    // Exact halfway cases round away from zero (to-even would give 0.12, 0.62, 2, -2, 0.).
    {0.125, 2, "0.13"},
    {-0.125, 2, "-0.13"},
    {0.625, 2, "0.63"},
    {-0.625, 2, "-0.63"},
    {0.375, 2, "0.38"},
    {2.5, 0, "3"},
    {-2.5, 0, "-3"},
    {1.5, 0, "2"},
    {0.5, 0, "1"},
    {-0.5, 0, "-1"},
    {1.25, 1, "1.3"},
    {-1.25, 1, "-1.3"},
    {9.5, 0, "10"},
    {-9.5, 0, "-10"},
    {99.5, 0, "100"},
    {1.9375, 3, "1.938"},
    {99.9375, 3, "99.938"},
    // A tie whose ulp (0.125) is larger than the last place (0.01).
    {562949953421312.125, 2, "562949953421312.13"},
    // Not halfway: the double nearest the literal is below it.
    {2.675, 2, "2.67"},
    {1.005, 2, "1.00"},
    {9.995, 2, "9.99"},
    // Just above / below a tie.
    {0.12500000000000003, 2, "0.13"},
    {0.12499999999999999, 2, "0.12"},
    // No minus sign on a zero result.
    {-0.001, 2, "0.00"},
    {-0.0, 2, "0.00"},
    {-0.0, 0, "0"},
    {-0.4, 0, "0"},
    // Big and small.
    {1e21, 2, "1000000000000000000000.00"},
    {123456789012.345, 1, "123456789012.3"},
    {1e-10, 12, "0.000000000100"},
    // Decimals clamped at 0.
    {123.456, -3, "123"},
    // Non-finite.
    {kNaN, 2, "NaN"},
    {kInf, 2, "Infinity"},
    {-kInf, 2, "-Infinity"},
};

TEST(NumberTest, FormatFixedTable) {
    for (const FixedCase& c : kFixedCases) {
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.expected)
            << "value " << FormatDouble(c.value) << " decimals " << c.decimals;
    }
}

TEST(NumberTest, FormatFixedLargeDecimals) {
    // 2^-1074 has 1074 decimals; past them only zeros.
    const double tiny = std::numeric_limits<double>::denorm_min();
    const std::string s = FormatFixed(tiny, 1100);
    ASSERT_EQ(s.size(), 2u + 1100u);
    EXPECT_EQ(s.substr(0, 2), "0.");
    EXPECT_EQ(s.substr(2 + 1074), std::string(26, '0'));
    // Index 2 + 1073 is decimal 1074, after the leading 0 and the point. A power of 1/2 ends in a
    // 5 there.
    EXPECT_NE(s[2 + 1073], '0');
    EXPECT_EQ(FormatFixed(1.0, 5000).size(), 2u + 1100u);  // clamped
}

// Compares FormatFixed with a reference built on printf with plenty of digits: correct for the
// non-halfway cases; halfway cases are checked by the table.
TEST(NumberTest, FormatFixedMatchesExactRoundingOnRandomValues) {
    std::mt19937_64 gen(7);
    std::uniform_real_distribution<double> dist(-1e6, 1e6);
    for (int i = 0; i < 20000; ++i) {
        const double v = dist(gen);
        for (int decimals : {0, 1, 2, 3}) {
            char expected[128];
            std::snprintf(expected, sizeof expected, "%.*f", decimals, v);
            std::string e = expected;
            // printf keeps the sign of a value that rounds to zero, FormatFixed doesn't. -0.001 at
            // two decimals gives -0.00, made of these characters alone, and loses its minus; -0.01
            // contains a 1 and keeps it.
            if (e.find_first_not_of("-0.") == std::string::npos && e[0] == '-') e.erase(0, 1);
            ASSERT_EQ(FormatFixed(v, decimals), e) << FormatDouble(v) << " " << decimals;
        }
    }
}

// ------------------------------------------------------------------------ FormatFloat / Int

TEST(NumberTest, FormatFloatTable) {
    struct Case {
        float value;
        const char* expected;
    };
    // The expected texts are the shortest that read back to the same float: 0.1f is stored as
    // about 0.100000001 but prints as 0.1. Unlike with FormatFixed, a negative zero keeps its
    // sign.
    const Case cases[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {1.0f, "1"},
        {-1.0f, "-1"},
        {0.1f, "0.1"},
        {1.5f, "1.5"},
        {0.3f, "0.3"},
        {123456.79f, "123456.79"},
        {16777216.0f, "16777216"},
        {1e20f, "1e+20"},
        {3.4028235e38f, "3.4028235e+38"},
        {1.17549435e-38f, "1.1754944e-38"},
        {1e-45f, "1e-45"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatFloat(c.value), c.expected);
}

TEST(NumberTest, FormatFloatRoundTripsEveryKindOfFloat) {
    std::mt19937 gen(11);
    for (int i = 0; i < 200000; ++i) {
        // Random bit patterns reach subnormals and extreme exponents, which a uniform range of
        // values would hardly hit.
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(gen()));
        // The text NaN carries neither sign nor payload, so the bits couldn't be expected to match
        // afterwards.
        if (std::isnan(f)) continue;
        float back = 0;
        const std::string text = FormatFloat(f);
        ASSERT_TRUE(ParseFloat(text, back)) << text;
        // Compared as bits, since 0 and -0 are equal as floats.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(f)) << text;
    }
}

TEST(NumberTest, FormatDoubleRoundTrips) {
    std::mt19937_64 gen(13);
    for (int i = 0; i < 100000; ++i) {
        const double d = std::bit_cast<double>(static_cast<std::uint64_t>(gen()));
        if (std::isnan(d)) continue;
        double back = 0;
        ASSERT_TRUE(ParseDouble(FormatDouble(d), back));
        ASSERT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(d));
    }
    EXPECT_EQ(FormatDouble(0.1), "0.1");
}

TEST(NumberTest, FormatIntTable) {
    EXPECT_EQ(FormatInt(0), "0");
    EXPECT_EQ(FormatInt(7), "7");
    EXPECT_EQ(FormatInt(-42), "-42");
    EXPECT_EQ(FormatInt(1234567), "1234567");  // no group separators
    EXPECT_EQ(FormatInt(std::numeric_limits<std::int32_t>::min()), "-2147483648");
    EXPECT_EQ(FormatInt(std::numeric_limits<std::int64_t>::max()), "9223372036854775807");
    // The lowest value has no positive counterpart in 64 bits, so a formatter that negated it
    // first would overflow.
    EXPECT_EQ(FormatInt(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

// ---------------------------------------------------------------------------------- Parsing

struct IntCase {
    const char* text;
    bool ok;
    // 64 bits wide so that both parsers can share the table; unused where ok is false.
    std::int64_t value;
};

// Blanks around the number, one sign directly before the digits and leading zeros are accepted. A
// value one past either end of the 32-bit range is refused rather than wrapped or clamped.
const IntCase kInt32Cases[] = {
    {"0", true, 0},
    {"42", true, 42},
    {"-42", true, -42},
    {"+42", true, 42},
    {"  42  ", true, 42},
    {"\t\n 7 \r\n", true, 7},
    {"007", true, 7},
    {"-0", true, 0},
    {"+0", true, 0},
    {"2147483647", true, 2147483647},
    {"-2147483648", true, -2147483648LL},
    {"2147483648", false, 0},
    {"-2147483649", false, 0},
    {"99999999999999999999", false, 0},
    {"", false, 0},
    {"   ", false, 0},
    {"+", false, 0},
    {"-", false, 0},
    {"+-1", false, 0},
    {"-+1", false, 0},
    {"++1", false, 0},
    {"--1", false, 0},
    {"+ 1", false, 0},
    {"- 1", false, 0},
    {"1 2", false, 0},
    {"12a", false, 0},
    {"a12", false, 0},
    {"1.0", false, 0},
    {"1,000", false, 0},
    {"1e3", false, 0},
    {"0x10", false, 0},
    {"١٢", false, 0},  // Arabic-Indic digits are not ASCII digits
};

TEST(NumberTest, ParseIntTable) {
    for (const IntCase& c : kInt32Cases) {
        // No case in the table yields 12345, so finding it afterwards shows that the parser wrote
        // nothing.
        std::int32_t out = 12345;
        EXPECT_EQ(ParseInt(c.text, out), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(out, c.ok ? c.value : 12345) << '"' << c.text << '"';
    }
}

TEST(NumberTest, ParseInt64Table) {
    const IntCase cases[] = {
        {"9223372036854775807", true, std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", true, std::numeric_limits<std::int64_t>::min()},
        {" +9223372036854775807 ", true, std::numeric_limits<std::int64_t>::max()},
        {"9223372036854775808", false, 0},
        {"-9223372036854775809", false, 0},
        {"2147483648", true, 2147483648LL},
        {"", false, 0},
        {"12 x", false, 0},
    };
    for (const IntCase& c : cases) {
        std::int64_t out = 12345;
        EXPECT_EQ(ParseInt64(c.text, out), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(out, c.ok ? c.value : 12345) << '"' << c.text << '"';
    }
    // Every int32 case agrees with the int64 parser where the value fits.
    for (const IntCase& c : kInt32Cases) {
        // A text refused for 32 bits may be valid for 64, as 2147483648 is, so the failures aren't
        // carried over.
        if (!c.ok) continue;
        std::int64_t out = 0;
        EXPECT_TRUE(ParseInt64(c.text, out)) << c.text;
        EXPECT_EQ(out, c.value);
    }
}

TEST(NumberTest, ParseRejectsEmbeddedNul) {
    std::int32_t out = 5;
    // The view has length 3 and so includes the NUL; a parser that stopped there would accept 12.
    EXPECT_FALSE(ParseInt(std::string_view("12\0", 3), out));
    EXPECT_EQ(out, 5);
}

struct FloatCase {
    const char* text;
    bool ok;
    double value;  // compared after conversion to the parsed type; NaN means "is NaN"
};

// A digit is needed on at least one side of the point, and again after an e. Infinity and NaN are
// read as words, but a word that merely begins like one, such as infinite, is refused.
const FloatCase kFloatCases[] = {
    {"0", true, 0.0},
    {"1", true, 1.0},
    {"1.5", true, 1.5},
    {"-2.25", true, -2.25},
    {"+3", true, 3.0},
    {"  -2.25  ", true, -2.25},
    {"\t0.1\n", true, 0.1},
    {".5", true, 0.5},
    {"5.", true, 5.0},
    {"-.5", true, -0.5},
    {"1e3", true, 1000.0},
    {"1E3", true, 1000.0},
    {"1e+3", true, 1000.0},
    {"2.5e-3", true, 0.0025},
    {"+1.5e2", true, 150.0},
    {"007.50", true, 7.5},
    {"inf", true, kInf},
    {"-Infinity", true, -kInf},
    {"+INF", true, kInf},
    {"NaN", true, kNaN},
    {"", false, 0},
    {" ", false, 0},
    {"+", false, 0},
    {"-", false, 0},
    {".", false, 0},
    {"+-1", false, 0},
    {"--1", false, 0},
    {"- 1", false, 0},
    {"1,5", false, 0},
    {"1.5f", false, 0},
    {"1.5.2", false, 0},
    {"1e", false, 0},
    {"1e+", false, 0},
    {"e3", false, 0},
    {"0x1p3", false, 0},
    {"1 000", false, 0},
    {"infinite", false, 0},
};

// Runs the shared table for T, which the caller names; Parse is deduced from the lambda. Wanted
// values are held as doubles and converted to T, so for float the text 0.1 is compared with the
// float nearest 0.1.
template <typename T, typename Parse>
void CheckFloatCases(Parse parse) {
    for (const FloatCase& c : kFloatCases) {
        // 123.25 is exact in float and double alike, so the check for an untouched output needs no
        // tolerance.
        T out = static_cast<T>(123.25);
        EXPECT_EQ(parse(c.text, out), c.ok) << '"' << c.text << '"';
        if (!c.ok) {
            EXPECT_EQ(out, static_cast<T>(123.25)) << '"' << c.text << '"';
        } else if (std::isnan(c.value)) {
            EXPECT_TRUE(std::isnan(out)) << c.text;
        } else {
            EXPECT_EQ(out, static_cast<T>(c.value)) << '"' << c.text << '"';
        }
    }
}

TEST(NumberTest, ParseFloatTable) {
    CheckFloatCases<float>([](std::string_view t, float& o) { return ParseFloat(t, o); });

    float out = 1;
    EXPECT_TRUE(ParseFloat("3.4028235e38", out));
    EXPECT_EQ(out, std::numeric_limits<float>::max());
    EXPECT_TRUE(ParseFloat("1e-45", out));  // subnormal: representable
    EXPECT_EQ(out, std::numeric_limits<float>::denorm_min());
    EXPECT_TRUE(ParseFloat("0.1", out));
    EXPECT_EQ(out, 0.1f);
    EXPECT_TRUE(ParseFloat("-0", out));
    EXPECT_TRUE(std::signbit(out));

    // Out of range for a float.
    for (const char* bad : {"3.5e38", "1e39", "-1e39", "1e-50", "-1e-50"}) {
        // Set again for each text, so one result can't affect the next. Too small counts as out of
        // range as well: 1e-50 lies far below the smallest float, about 1.4e-45, and is refused
        // rather than read as 0.
        out = 9;
        EXPECT_FALSE(ParseFloat(bad, out)) << bad;
        EXPECT_EQ(out, 9) << bad;
    }
}

TEST(NumberTest, ParseDoubleTable) {
    CheckFloatCases<double>([](std::string_view t, double& o) { return ParseDouble(t, o); });

    double out = 1;
    EXPECT_TRUE(ParseDouble("1e39", out));  // fine for a double
    EXPECT_EQ(out, 1e39);
    EXPECT_TRUE(ParseDouble("2.675", out));
    EXPECT_EQ(out, 2.675);
    EXPECT_TRUE(ParseDouble("1.7976931348623157e308", out));
    EXPECT_EQ(out, std::numeric_limits<double>::max());
    for (const char* bad : {"1e309", "-1e309", "1e-400"}) {
        out = 9;
        EXPECT_FALSE(ParseDouble(bad, out)) << bad;
        EXPECT_EQ(out, 9) << bad;
    }
}

// --------------------------------------------------------------------------------- Locale

// Sets a locale whose decimal separator is ',' for the test's duration, if the machine has one.
class CommaLocale {
public:
    CommaLocale() {
        const char* current = std::setlocale(LC_ALL, nullptr);
        // The null name above asks for the current locale without changing it. The answer is
        // copied at once, because later setlocale calls may overwrite the returned text.
        saved_ = current != nullptr ? current : "C";
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8",
                                 "fr_FR.utf8", "ru_RU.UTF-8", "ru_RU.utf8"}) {
            if (std::setlocale(LC_ALL, name) != nullptr) {
                // An accepted name is not enough: the separator itself is checked, and the search
                // goes on if it isn't a comma.
                if (std::string(std::localeconv()->decimal_point) == ",") {
                    name_ = name;
                    break;
                }
            }
        }
        if (name_.empty()) return;
        try {
            // Throws if the C++ library doesn't know the name, and otherwise returns the previous
            // global locale for the destructor. cppSet_ is set after the call, so a throw leaves
            // it false.
            savedCpp_ = std::locale::global(std::locale(name_));
            cppSet_ = true;
        } catch (const std::exception&) {
            // The C locale alone is what matters most (printf, strtod).
        }
    }
    // The C++ locale goes back first, since making a named std::locale global also sets the C
    // locale; the saved C locale then has the last word.
    ~CommaLocale() {
        if (cppSet_) std::locale::global(savedCpp_);
        std::setlocale(LC_ALL, saved_.c_str());
    }
    // True once the C locale uses a comma, even if the C++ half couldn't be set.
    bool Active() const { return !name_.empty(); }
    const std::string& Name() const { return name_; }

private:
    std::string saved_;
    std::string name_;
    std::locale savedCpp_;
    bool cppSet_ = false;
};

TEST(NumberTest, IgnoresACommaDecimalLocale) {
    // The destructor puts the locale back however the test ends, including the skip and a failed
    // ASSERT, so later tests don't inherit it.
    CommaLocale locale;
    if (!locale.Active()) GTEST_SKIP() << "no comma-decimal locale (de_DE.UTF-8 etc.) installed";

    // The locale really is in force for the C library...
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", 1.5);
    // Stops here if the comma isn't in force, as the checks below would then pass without proving
    // anything.
    ASSERT_STREQ(buf, "1,50") << locale.Name();

    // ...and not for these.
    EXPECT_EQ(FormatFixed(1234.5678, 2), "1234.57");
    EXPECT_EQ(FormatFixed(0.125, 2), "0.13");
    EXPECT_EQ(FormatFloat(1.5f), "1.5");
    EXPECT_EQ(FormatFloat(1e20f), "1e+20");
    EXPECT_EQ(FormatDouble(0.1), "0.1");
    EXPECT_EQ(FormatInt(1234567), "1234567");

    float f = 0;
    EXPECT_TRUE(ParseFloat("1.5", f));
    EXPECT_EQ(f, 1.5f);
    // Under this locale strtod would read 1,5 as one and a half; ParseFloat still refuses it.
    EXPECT_FALSE(ParseFloat("1,5", f));
    double d = 0;
    EXPECT_TRUE(ParseDouble(" -2.25 ", d));
    EXPECT_EQ(d, -2.25);
    std::int32_t i = 0;
    EXPECT_TRUE(ParseInt("1234567", i));
    EXPECT_EQ(i, 1234567);
    // German text groups thousands with points; the parser takes no group separators.
    EXPECT_FALSE(ParseInt("1.234.567", i));
}

}  // namespace
}  // namespace engine

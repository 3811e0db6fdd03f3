#pragma once
// The tokens of a resource script, for the parser: words, numbers, strings
// and punctuation, each with its line.

#include <cstdint>
#include <string>
#include <string_view>

namespace win {

struct ResourceToken {
    enum class Kind { Word, Number, String, Comma, Pipe, Begin, End, EndOfText, Bad };
    Kind kind = Kind::EndOfText;
    std::string text;         // words (as written), strings (unescaped), bad: the reason
    std::int64_t number = 0;  // numbers
    int line = 0;
};

class ResourceScriptLexer {
public:
    explicit ResourceScriptLexer(std::string_view text) : text_(text) {}
    ResourceToken Next();

private:
    void SkipSpaceAndComments();
    ResourceToken ReadString();
    ResourceToken ReadNumber();

    std::string_view text_;
    std::size_t at_ = 0;
    int line_ = 1;
    bool badComment_ = false;
};

// "a word", 12, "a string", ",", ... for error messages.
std::string DescribeToken(const ResourceToken& token);

}  // namespace win

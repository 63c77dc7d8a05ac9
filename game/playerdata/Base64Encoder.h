#pragma once
#include <string>
#include <string_view>

namespace game {

// Base64 with the standard alphabet ("+" and "/") and "=" padding, no line breaks.
class Base64Encoder {
public:
    // The Base64 text of the bytes of `plainText` (UTF-8, no byte-order mark).
    static std::string Encode(std::string_view plainText);
    // The UTF-8 text of the bytes that `base64EncodedData` encodes. Spaces, tabs and line
    // breaks between characters are ignored; malformed UTF-8 becomes U+FFFD. Malformed
    // Base64 throws engine::Error.
    static std::string Decode(std::string_view base64EncodedData);
};

}  // namespace game

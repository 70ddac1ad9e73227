#pragma once

#include "runtime/bytes.h"
#include "runtime/errors.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>

namespace Engine {

/// Reads CBOR into a tree, refusing nesting deeper than `maxDepth`: the reader follows each level on the
/// stack, which damaged data could otherwise exhaust. Data that is not whole CBOR throws `FormatError`.
template <class Json>
Json ReadCbor(ByteView data, std::size_t maxDepth);

namespace Detail {

/// Walks the data without building anything, and stops the walk at the first level beyond the depth.
template <class Json>
class DepthCheck final : public nlohmann::json_sax<Json> {
public:
    using Base = nlohmann::json_sax<Json>;

    explicit DepthCheck(std::size_t maxDepth) : _maxDepth(maxDepth) {}

    bool null() override { return true; }
    bool boolean(bool /*value*/) override { return true; }
    bool number_integer(typename Base::number_integer_t /*value*/) override { return true; }
    bool number_unsigned(typename Base::number_unsigned_t /*value*/) override { return true; }
    bool number_float(typename Base::number_float_t /*value*/,
                      const typename Base::string_t& /*text*/) override {
        return true;
    }
    bool string(typename Base::string_t& /*value*/) override { return true; }
    bool binary(typename Base::binary_t& /*value*/) override { return true; }
    bool start_object(std::size_t /*size*/) override { return Enter(); }
    bool key(typename Base::string_t& /*value*/) override { return true; }
    bool end_object() override { return Leave(); }
    bool start_array(std::size_t /*size*/) override { return Enter(); }
    bool end_array() override { return Leave(); }
    bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                     const nlohmann::detail::exception& /*error*/) override {
        return false;
    }

    bool IsTooDeep() const { return _isTooDeep; }

private:
    bool Enter() {
        _isTooDeep = ++_depth > _maxDepth;
        return !_isTooDeep;
    }
    bool Leave() {
        --_depth;
        return true;
    }

    std::size_t _maxDepth;
    std::size_t _depth = 0;
    bool _isTooDeep = false;
};

} // namespace Detail

template <class Json>
Json ReadCbor(ByteView data, std::size_t maxDepth) {
    // The depth is checked in a first pass, so that the tree is only built from data whose depth is safe.
    Detail::DepthCheck<Json> check(maxDepth);
    try {
        if (!Json::sax_parse(data, &check, Json::input_format_t::cbor)) {
            throw FormatError(check.IsTooDeep() ? "The data nests too deeply." : "The data is not CBOR.");
        }
        return Json::from_cbor(data);
    } catch (const nlohmann::json::exception& error) {
        throw FormatError(std::string("The data is not CBOR: ") + error.what());
    }
}

} // namespace Engine

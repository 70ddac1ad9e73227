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

/// Builds the tree and counts the levels it is inside.
template <class Json>
class DepthLimitedTree final : public nlohmann::json_sax<Json> {
public:
    using Base = nlohmann::json_sax<Json>;

    DepthLimitedTree(Json& tree, std::size_t maxDepth) : _builder(tree), _maxDepth(maxDepth) {}

    bool null() override { return _builder.null(); }
    bool boolean(bool value) override { return _builder.boolean(value); }
    bool number_integer(typename Base::number_integer_t value) override {
        return _builder.number_integer(value);
    }
    bool number_unsigned(typename Base::number_unsigned_t value) override {
        return _builder.number_unsigned(value);
    }
    bool number_float(typename Base::number_float_t value, const typename Base::string_t& text) override {
        return _builder.number_float(value, text);
    }
    bool string(typename Base::string_t& value) override { return _builder.string(value); }
    bool binary(typename Base::binary_t& value) override { return _builder.binary(value); }
    bool start_object(std::size_t size) override { return Enter() && _builder.start_object(size); }
    bool key(typename Base::string_t& value) override { return _builder.key(value); }
    bool end_object() override { return Leave() && _builder.end_object(); }
    bool start_array(std::size_t size) override { return Enter() && _builder.start_array(size); }
    bool end_array() override { return Leave() && _builder.end_array(); }
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& error) override {
        return _builder.parse_error(position, token, error);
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

    nlohmann::detail::json_sax_dom_parser<Json> _builder;
    std::size_t _maxDepth;
    std::size_t _depth = 0;
    bool _isTooDeep = false;
};

} // namespace Detail

template <class Json>
Json ReadCbor(ByteView data, std::size_t maxDepth) {
    Json tree;
    Detail::DepthLimitedTree<Json> builder(tree, maxDepth);
    try {
        if (!Json::sax_parse(data, &builder, Json::input_format_t::cbor)) {
            throw FormatError(builder.IsTooDeep() ? "The data nests too deeply." : "The data is not CBOR.");
        }
    } catch (const nlohmann::json::exception& error) {
        throw FormatError(std::string("The data is not CBOR: ") + error.what());
    }
    return tree;
}

} // namespace Engine

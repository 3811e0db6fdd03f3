#include "store/repository_head.h"

namespace store {

void RepositoryHead::EncodeHead(Bytes bytes) const {
    PutInt32(bytes, 2, identifier);                   // 2: identifier
    PutUint8(bytes, 6, level);                        // 6: level
    PutUint8(bytes, 7, std::uint8_t(status));         // 7: status
    PutInt32(bytes, 8, position);                     // 8: position
    PutText(bytes, 12, NameWidth, name);              // 12: name
    PutText(bytes, 33, CommentWidth, comment);        // 33: comment
    PutUint8(bytes, 84, colour);                      // 84: colour code
}

void RepositoryHead::DecodeHead(ConstBytes bytes) {
    identifier = GetInt32(bytes, 2);
    level = GetUint8(bytes, 6);
    status = RecordStatus(GetUint8(bytes, 7));
    position = GetInt32(bytes, 8);
    name = GetText(bytes, 12, NameWidth);
    comment = GetText(bytes, 33, CommentWidth);
    colour = GetUint8(bytes, 84);
}

}  // namespace store

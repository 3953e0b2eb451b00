#pragma once

/// In a registration chain, a field whose wire key is the member's own name: `RX_FIELD(Type, member)`.
#define RX_FIELD(Type, member) .Field(#member, &Type::member)

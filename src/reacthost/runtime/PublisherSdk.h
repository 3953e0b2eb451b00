#pragma once

namespace reacthost {

/// Joins the page host and the publisher SDK for the running client: the host finds page packages and reports its
/// running flag through the SDK, and the SDK's page service opens its in-game pages here.
void UsePublisherSdk();

}  // namespace reacthost

/*
 * Turns the client layer's product and accumulation records into the payment service's own
 * records, and describes the payment records to reflection. Each record pair has a constant
 * conversion that holds its renamed fields, its nested conversions and a step that adjusts single
 * fields by name. The two Convert overloads hand a whole list to ConvertList with the matching
 * constant. Field names are plain strings in both the conversions and the Reflect methods, so
 * renaming a member means changing both.
 */
#include "sdk/services/PayRecords.h"

#include "sdk/client/Records.h"
#include "sdk/services/Conversion.h"
#include "sdk/services/PayService.h"

namespace QSDK {
namespace {

using engine::Value;

/// Replaces the text under `field` with a kind made from it.
template <class Kind>
void MakeKind(const Value& fields, std::string_view field) {
  // A missing field, or one that is not text, becomes a kind made from an empty string, so the
  // field ends up holding a kind object in every case. The object is new for each record and is
  // not the one that GiftType::Coin or its siblings return, so two references may differ although
  // their texts are equal.
  const Value* text = fields.Find(field);
  fields.Set(field, Value(engine::New<Kind>(text && text->IsText() ? text->AsText() : std::string())));
}

// The two empty lists mean no renamed fields and no nested records. The adjusting step is needed
// because ProductActivity holds these two fields as references to kind objects, not as text.
constexpr Conversion kActivity = Converts<ProductActivity, RXSDK::RXProductActivity>({}, {}, [](const Value& fields) {
  MakeKind<ActivityType>(fields, "ActivityType");
  MakeKind<GiftType>(fields, "GiftType");
});
// Pairs Product's field name with the name "extra", which is not a Product field. Without the pair
// the two names would have nothing to link them.
constexpr Rename kProductRenames[] = {{"ExtraDiscountInfo", "extra"}};
// Product::Activities is a list of records, so the conversion of its elements has to be listed
// here as well.
constexpr const Conversion* kProductNested[] = {&kActivity};
constexpr Conversion kProduct =
    Converts<Product, RXSDK::RXProductModel>(kProductRenames, kProductNested, [](const Value& fields) {
      // Status and GoodsType pass through the same functions that are registered for reflection,
      // so numbers outside the enumerations are settled there and not here.
      Conversion::Map(fields, "Status", &PayInnerTools::ConvertProductStatus);
      Conversion::Map(fields, "GoodsType", &PayInnerTools::ConvertGoodsType);
    });
// No renames, nesting or adjusting step: its four fields are plain numbers and text.
constexpr Conversion kDetail = Converts<ProductAccumulationDetail, RXSDK::RXProductAccumulationDetail>();
// The same kind of pair as for products: AccumulationID goes with "accId".
constexpr Rename kAccumulationRenames[] = {{"AccumulationID", "accId"}};
constexpr const Conversion* kAccumulationNested[] = {&kDetail};
constexpr Conversion kAccumulation = Converts<ProductAccumulation, RXSDK::RXProductAccumulation>(
    kAccumulationRenames, kAccumulationNested, [](const Value& fields) { MakeKind<GiftType>(fields, "GiftType"); });

}  // namespace

// Only 1 counts as available. 0, 2 and -1 all give NotAvailable, so an unfamiliar status does not
// put a product on sale.
ProductStatus PayInnerTools::ConvertProductStatus(int32_t status) {
  return status == 1 ? ProductStatus::Available : ProductStatus::NotAvailable;
}

// The range is tested before the cast, so the result is one of the named values: 4 gives
// RewardGoods, while 0, 5 and -1 give UnknownGoodsType. A new goods type needs this upper bound
// raised too.
GoodsType PayInnerTools::ConvertGoodsType(int32_t goodsType) {
  return goodsType >= 1 && goodsType <= 4 ? static_cast<GoodsType>(goodsType) : GoodsType::UnknownGoodsType;
}

// The overload is picked by the element type of the list. Activities inside each product are
// converted along with it through kProductNested.
std::vector<Ref<Product>> PayInnerTools::Convert(const std::vector<Ref<RXSDK::RXProductModel>>& products) {
  return ConvertList<Product>(kProduct, products);
}

std::vector<Ref<ProductAccumulation>> PayInnerTools::Convert(
    const std::vector<Ref<RXSDK::RXProductAccumulation>>& accumulations) {
  return ConvertList<ProductAccumulation>(kAccumulation, accumulations);
}

void GiftType::Reflect(engine::Class<GiftType>& type) {
  // The part common to text kinds is described first; the calls below add what only this kind has.
  ReflectKind(type);
  type.StaticProperty("Coin", &GiftType::Coin)
      .StaticProperty("Item", &GiftType::Item)
      .StaticProperty("Combo", &GiftType::Combo);
}

// The names "ActivityType" and "GiftType" here are the ones kActivity looks up when it replaces
// text with kinds.
void ProductActivity::Reflect(engine::Class<ProductActivity>& type) {
  type.Field("ActivityID", &ProductActivity::ActivityID)
      .Field("ActivityType", &ProductActivity::ActivityType)
      .Field("GiftType", &ProductActivity::GiftType)
      .Field("StartTime", &ProductActivity::StartTime)
      .Field("EndTime", &ProductActivity::EndTime)
      .Field("Version", &ProductActivity::Version)
      .Field("Active", &ProductActivity::Active)
      .Field("CoinNumber", &ProductActivity::CoinNumber)
      .Field("ItemID", &ProductActivity::ItemID)
      .Field("ItemNumber", &ProductActivity::ItemNumber)
      .Field("Desc", &ProductActivity::Desc);
}

// "Status", "GoodsType" and "ExtraDiscountInfo" are also spelled out in kProduct and its renames,
// so keep them equal.
void Product::Reflect(engine::Class<Product>& type) {
  type.Field("AppID", &Product::AppID)
      .Field("ProductID", &Product::ProductID)
      .Field("ProductName", &Product::ProductName)
      .Field("Price", &Product::Price)
      .Field("PriceDesc", &Product::PriceDesc)
      .Field("CurrencyType", &Product::CurrencyType)
      .Field("Status", &Product::Status)
      .Field("CreateTime", &Product::CreateTime)
      .Field("UpdateTime", &Product::UpdateTime)
      .Field("GoodsType", &Product::GoodsType)
      .Field("ExtraDiscountInfo", &Product::ExtraDiscountInfo)
      .Field("Activities", &Product::Activities)
      .Field("ActivityJSONStringForCreateOrder", &Product::ActivityJSONStringForCreateOrder);
}

void ProductAccumulationDetail::Reflect(engine::Class<ProductAccumulationDetail>& type) {
  type.Field("CoinNumber", &ProductAccumulationDetail::CoinNumber)
      .Field("ItemID", &ProductAccumulationDetail::ItemID)
      .Field("ItemNumber", &ProductAccumulationDetail::ItemNumber)
      .Field("LevelNumber", &ProductAccumulationDetail::LevelNumber);
}

// "GiftType" and "AccumulationID" have to stay the same as in kAccumulation.
void ProductAccumulation::Reflect(engine::Class<ProductAccumulation>& type) {
  type.Field("CurrentSum", &ProductAccumulation::CurrentSum)
      .Field("Version", &ProductAccumulation::Version)
      .Field("GiftType", &ProductAccumulation::GiftType)
      .Field("StartTime", &ProductAccumulation::StartTime)
      .Field("EndTime", &ProductAccumulation::EndTime)
      .Field("AccumulationID", &ProductAccumulation::AccumulationID)
      .Field("Details", &ProductAccumulation::Details)
      .Field("Desc", &ProductAccumulation::Desc);
}

void ProductPriceInfo::Reflect(engine::Class<ProductPriceInfo>& type) {
  type.Field("ProductID", &ProductPriceInfo::ProductID)
      .Field("PriceDesc", &ProductPriceInfo::PriceDesc)
      .Field("CurrencyType", &ProductPriceInfo::CurrencyType)
      .Field("Price", &ProductPriceInfo::Price);
}

}  // namespace QSDK

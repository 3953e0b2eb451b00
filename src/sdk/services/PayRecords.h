/*
 * Holds the data that the payment service hands to its callers: products with their promotions,
 * and accumulations with their reward levels. The records have no behaviour beyond describing
 * their fields to reflection, and their defaults stand for an unfilled record. Product owns a list
 * of activities and ProductAccumulation a list of details, while GiftType is a text-based kind
 * used by both sides.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/reflect/Class.h"
#include "sdk/services/ActivityType.h"
#include "sdk/services/Result.h"
#include "sdk/services/RoleRecords.h"
#include "sdk/services/TextKind.h"

namespace QSDK {

// The numbers are passed to and from the client layer by cast, so they must not be renumbered.
// ConvertGoodsType accepts exactly 1 to 4, and RegisterPayTypes lists the names again.
enum class GoodsType : int32_t {
  UnknownGoodsType = 0,
  RealCurrencyGoods = 1,
  VirtualCurrencyGoods = 2,
  SubscriptionGoods = 3,
  RewardGoods = 4,
};
enum class ProductStatus : int32_t { NotAvailable = 0, Available = 1 };

/// What a promotion or an accumulation gives.
class GiftType : public TextKind<GiftType> {
 public:
  static void Reflect(engine::Class<GiftType>& type);

  using TextKind::TextKind;

  // Returns a reference to a shared object, so callers need not make one for the common texts.
  static const Ref<GiftType>& Coin() { return Shared("coin"); }
  static const Ref<GiftType>& Item() { return Shared("item"); }
  static const Ref<GiftType>& Combo() { return Shared("combo"); }
};

class ProductActivity : public engine::Record {
 public:
  static void Reflect(engine::Class<ProductActivity>& type);

  int64_t ActivityID = 0;
  // The type is written with QSDK:: because the field of the same name hides it inside the class.
  Ref<QSDK::ActivityType> ActivityType;
  Ref<QSDK::GiftType> GiftType;
  int64_t StartTime = 0;
  int64_t EndTime = 0;
  int32_t Version = 0;
  bool Active = false;
  int32_t CoinNumber = 0;
  Text ItemID;
  int32_t ItemNumber = 0;
  Text Desc;
};

class Product : public engine::Record {
 public:
  static void Reflect(engine::Class<Product>& type);

  Text AppID;
  Text ProductID;
  Text ProductName;
  int64_t Price = 0;
  Text PriceDesc;
  Text CurrencyType;
  // A product that nothing has filled therefore reads as not available.
  ProductStatus Status = ProductStatus::NotAvailable;
  int64_t CreateTime = 0;
  int64_t UpdateTime = 0;
  QSDK::GoodsType GoodsType = QSDK::GoodsType::UnknownGoodsType;
  Text ExtraDiscountInfo;
  std::vector<Ref<ProductActivity>> Activities;
  Text ActivityJSONStringForCreateOrder;
};

class ProductAccumulationDetail : public engine::Record {
 public:
  static void Reflect(engine::Class<ProductAccumulationDetail>& type);

  int32_t CoinNumber = 0;
  Text ItemID;
  int32_t ItemNumber = 0;
  int32_t LevelNumber = 0;
};

class ProductAccumulation : public engine::Record {
 public:
  static void Reflect(engine::Class<ProductAccumulation>& type);

  int64_t CurrentSum = 0;
  int32_t Version = 0;
  Ref<QSDK::GiftType> GiftType;
  int64_t StartTime = 0;
  int64_t EndTime = 0;
  // Filled from the client field "accId", by the rename beside its conversion.
  int64_t AccumulationID = 0;
  std::vector<Ref<ProductAccumulationDetail>> Details;
  Text Desc;
};

/// A price as the store shows it; no operation fills it.
class ProductPriceInfo : public engine::Record {
 public:
  static void Reflect(engine::Class<ProductPriceInfo>& type);

  Text ProductID;
  Text PriceDesc;
  Text CurrencyType;
  int64_t Price = 0;
};

}  // namespace QSDK

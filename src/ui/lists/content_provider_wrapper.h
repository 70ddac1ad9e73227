/*
 * Adapts a set of delegates to the content provider interface, so that a list can get templates,
 * fill cells and measure heights without a provider class of its own. Each operation checks its
 * delegate at the time of the call and otherwise uses the fixed member, so either can be changed
 * after construction.
 */
#pragma once

#include "runtime/delegate.h"
#include "runtime/object.h"
#include "ui/lists/i_content_provider.h"

namespace ZqFrame {

using GetItemPrefabFunc = Engine::Delegate<Engine::Ref<Engine::Component>(Engine::Value)>;
using SetItemDataFunc = Engine::Delegate<void(Engine::Ref<Engine::Component>, Engine::Value)>;
using MeasureItemFunc = Engine::Delegate<float(Engine::Value)>;

/// A content provider made of script functions. An operation without its function answers the fixed
/// template or height instead.
class ZQ_CLASS ContentProviderWrapper : public Engine::Object, public IContentProvider {
public:
    SetItemDataFunc funcSetItemData;
    GetItemPrefabFunc funcGetItemPrefab;
    MeasureItemFunc funcMeauseItemSize;
    MeasureItemFunc funcMeauseItemBlurSize;
    Engine::Ref<Engine::Component> constPrefab;
    float itemSize = 0;
    // A value of 0 or less means there is no estimate: FlexibleList::AddItem then measures the
    // exact height at once.
    float itemBlurSize = -1;

    // One template for all data. The height stays 0 until ItemSize or funcMeauseItemSize is set.
    ContentProviderWrapper(Engine::Ref<Engine::Component> prefab, SetItemDataFunc setItemData)
        : funcSetItemData(std::move(setItemData)), constPrefab(std::move(prefab)) {}
    ContentProviderWrapper(GetItemPrefabFunc getItemPrefab, SetItemDataFunc setItemData)
        : funcSetItemData(std::move(setItemData)), funcGetItemPrefab(std::move(getItemPrefab)) {}
    // Here constPrefab stays empty, so a missing getItemPrefab yields no template, and
    // FlexibleList then gets a cell only from its own allocFunc.
    ContentProviderWrapper(GetItemPrefabFunc getItemPrefab, MeasureItemFunc measureItemSize,
                           SetItemDataFunc setItemData, MeasureItemFunc measureItemBlurSize)
        : funcSetItemData(std::move(setItemData)),
          funcGetItemPrefab(std::move(getItemPrefab)),
          funcMeauseItemSize(std::move(measureItemSize)),
          funcMeauseItemBlurSize(std::move(measureItemBlurSize)) {}

    /// Sets the fixed height and answers the wrapper, so that calls chain.
    Engine::Ref<ContentProviderWrapper> ItemSize(float size) {
        itemSize = size;
        return this;
    }
    // A positive size makes FlexibleList place items by this estimate and measure each one when it
    // first comes into view.
    Engine::Ref<ContentProviderWrapper> ItemBlurSize(float size) {
        itemBlurSize = size;
        return this;
    }

    Engine::Ref<Engine::Component> GetItemPrefab(Engine::Value data) override {
        return funcGetItemPrefab ? funcGetItemPrefab(std::move(data)) : constPrefab;
    }
    void SetItemData(Engine::Ref<Engine::Component> cell, Engine::Value data) override {
        // Without the function the cell keeps the content it came with.
        if (funcSetItemData) {
            funcSetItemData(std::move(cell), std::move(data));
        }
    }
    float MeauseItemSize(Engine::Value data) override {
        return funcMeauseItemSize ? funcMeauseItemSize(std::move(data)) : itemSize;
    }
    float MeauseItemBlurSize(Engine::Value data) override {
        return funcMeauseItemBlurSize ? funcMeauseItemBlurSize(std::move(data)) : itemBlurSize;
    }
};

} // namespace ZqFrame

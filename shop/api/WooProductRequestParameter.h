/*
 * Declares a tagged product-list parameter: each static factory pairs one Case with a value of the
 * variant alternative that case carries. The private constructor leaves the factories as the only
 * way to build one. nameValue reads the value back with std::get chosen by case, so the
 * alternative a factory stores must be the one nameValue expects for that case.
 */
#pragma once

#include "shop/api/WooParameters.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QStringList>
#include <variant>

// One parameter of a product list request. Only page, perPage, search, include and category are
// sent; the others name nothing (an empty name, which the client drops).
class WooProductRequestParameter
{
public:
    // Cases named after the product list's query parameters; only page, perPage, search, include
    // and category reach the query, so sending another one takes a new branch in nameValue that
    // reads the alternative its factory stores.
    enum class Case {
        context,
        page,
        perPage,
        search,
        after,
        before,
        exclude,
        include,
        offset,
        order,
        orderby,
        parent,
        parentExclude,
        slug,
        status,
        type,
        sku,
        featured,
        category,
        tag,
        shippingClass,
        attribute,
        attribute_term,
        tax_class,
        inStock,
        onSale,
        minPrice,
        maxPrice,
    };
    using Value = std::variant<QString, qint64, bool, QDateTime, QStringList, QList<qint64>>;

    static WooProductRequestParameter context(const QString &value) { return {Case::context, value}; }
    // Numbers are sent in decimal: page(3) becomes the pair ("page", "3").
    static WooProductRequestParameter page(qint64 value) { return {Case::page, value}; }
    static WooProductRequestParameter perPage(qint64 value) { return {Case::perPage, value}; }
    static WooProductRequestParameter search(const QString &value) { return {Case::search, value}; }
    static WooProductRequestParameter after(const QDateTime &value) { return {Case::after, value}; }
    static WooProductRequestParameter before(const QDateTime &value) { return {Case::before, value}; }
    static WooProductRequestParameter exclude(const QStringList &value) { return {Case::exclude, value}; }
    // Ids are kept as numbers and joined when sent, so include({4, 17}) goes out as include=4,17.
    static WooProductRequestParameter include(const QList<qint64> &value) { return {Case::include, value}; }
    static WooProductRequestParameter offset(qint64 value) { return {Case::offset, value}; }
    static WooProductRequestParameter order(const QString &value) { return {Case::order, value}; }
    static WooProductRequestParameter orderby(const QString &value) { return {Case::orderby, value}; }
    static WooProductRequestParameter parent(const QStringList &value) { return {Case::parent, value}; }
    static WooProductRequestParameter parentExclude(const QStringList &value) { return {Case::parentExclude, value}; }
    static WooProductRequestParameter slug(const QString &value) { return {Case::slug, value}; }
    static WooProductRequestParameter status(const QString &value) { return {Case::status, value}; }
    static WooProductRequestParameter type(const QString &value) { return {Case::type, value}; }
    static WooProductRequestParameter sku(const QString &value) { return {Case::sku, value}; }
    static WooProductRequestParameter featured(bool value) { return {Case::featured, value}; }
    // category takes text and sends it unchanged.
    static WooProductRequestParameter category(const QString &value) { return {Case::category, value}; }
    static WooProductRequestParameter tag(const QString &value) { return {Case::tag, value}; }
    static WooProductRequestParameter shippingClass(const QString &value) { return {Case::shippingClass, value}; }
    static WooProductRequestParameter attribute(const QString &value) { return {Case::attribute, value}; }
    static WooProductRequestParameter attribute_term(const QString &value) { return {Case::attribute_term, value}; }
    static WooProductRequestParameter tax_class(const QString &value) { return {Case::tax_class, value}; }
    static WooProductRequestParameter inStock(bool value) { return {Case::inStock, value}; }
    static WooProductRequestParameter onSale(bool value) { return {Case::onSale, value}; }
    static WooProductRequestParameter minPrice(const QString &value) { return {Case::minPrice, value}; }
    static WooProductRequestParameter maxPrice(const QString &value) { return {Case::maxPrice, value}; }

    // The query name and value it is sent under; two empty texts when it is not sent.
    QPair<QString, QString> nameValue() const;

    // Enters each parameter's value under its name, in list order, so a later parameter replaces an
    // earlier entry of the same name, the caller's own entries included.
    static void enter(const QList<WooProductRequestParameter> &parameters, WooParameters &map);

private:
    // Private so that each case stays paired with the alternative nameValue reads; a mismatched
    // pair would make std::get throw std::bad_variant_access.
    WooProductRequestParameter(Case parameterCase, Value value)
        : m_case(parameterCase)
        , m_value(std::move(value))
    {
    }

    // Selects the branch nameValue takes.
    Case m_case;
    // Holds the alternative chosen by this case's factory.
    Value m_value;
};

package com.velmora.sdkproxy;

/** Test double of the SDK's pay-point object, read by the game through its getters. */
public final class PayPoint {
    private final int id;
    private final String code;
    private final String name;
    private final int price;
    private final float localizedPrice;
    private final String localizedPriceString;
    private final String isoCurrencyCode;

    public PayPoint(int id, String code, String name, int price, float localizedPrice, String localizedPriceString,
            String isoCurrencyCode) {
        this.id = id;
        this.code = code;
        this.name = name;
        this.price = price;
        this.localizedPrice = localizedPrice;
        this.localizedPriceString = localizedPriceString;
        this.isoCurrencyCode = isoCurrencyCode;
    }

    public int getId() { return id; }
    public String getCode() { return code; }
    public String getName() { return name; }
    public int getPrice() { return price; }
    public float getLocalizedPrice() { return localizedPrice; }
    public String getLocalizedPriceString() { return localizedPriceString; }
    public String getIsoCurrencyCode() { return isoCurrencyCode; }
    public String getDesc() { return "desc of " + code; }
    public String getLocalizedName() { return null; }

    /** Throws, to show that one broken getter leaves the others readable. */
    public String getLocalizedDesc() {
        throw new IllegalStateException("no description in this store");
    }
}

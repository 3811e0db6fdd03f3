// The correspondent's address block of a mailed disk's view.

#include <gtest/gtest.h>

#include "diskview/address_block.h"

namespace {

store::CorRecord FullCorrespondent() {
    store::CorRecord c;
    c.salutation = "Mr.";
    c.firstName = "John";
    c.middleName = "Quincy";
    c.lastName = "Smith";
    c.title = "Buyer";
    c.company = "Acme Disks Inc.";
    c.address = "12";
    c.street = "Main Street";
    c.unit = "Suite 4";
    c.city = "Springfield";
    c.state = "IL";
    c.zip = "62701";
    c.areaCode = "217";
    c.telephone = "555-0100";
    c.country = "USA";
    return c;
}

TEST(AddressBlock, EveryFieldButMiddleNameAndCountry) {
    EXPECT_EQ(diskview::AddressBlock(FullCorrespondent()),
              "Mr. John Smith\nBuyer\nAcme Disks Inc.\n12 Main Street, Suite 4\nSpringfield, IL 62701\n(217) 555-0100");
}

TEST(AddressBlock, EmptyFieldsLeaveNoSeparatorsOrEmptyLines) {
    store::CorRecord c;
    c.firstName = "Ann";
    c.lastName = "Lee";
    c.street = "Elm Road";
    c.unit = "Flat 2";
    c.city = "Leeds";
    c.zip = "LS1";
    c.telephone = "555-1";
    EXPECT_EQ(diskview::AddressBlock(c), "Ann Lee\nElm Road, Flat 2\nLeeds LS1\n555-1");

    EXPECT_EQ(diskview::AddressBlock(store::CorRecord{}), "");
}

}  // namespace

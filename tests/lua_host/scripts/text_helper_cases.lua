-- The text helpers as scripts call them.
local TextUtil = ZqLua.TextUtil
local cases = {}

function cases.NamesAreCutToTheirDisplayWidth()
    assert(TextUtil.CutSubstring("abcdef", 4) == "abcd")
    assert(TextUtil.CutSubstring("骰子游戏", 5) == "骰子")
    assert(TextUtil.CutSubstring("abc", 6) == "abc" and TextUtil.CutSubstring("abcdef", 0) == "")
    assert(TextUtil.GetShortName("abcdef", 4) == "abcd…" and TextUtil.GetShortName("ab", 4) == "ab")
    assert(TextUtil.CutNickName("a😀bcdef", 3, false) == "abc" and TextUtil.CutNickName("", 3, true) == "")
end

function cases.TextIsFilteredAndDecorated()
    assert(TextUtil.RemoveEmoji("hi😀!") == "hi!" and TextUtil.GetLength("😀a") == 3)
    assert(TextUtil.FilterRichText("<b>") == "<<b></b>b>")
    assert(TextUtil.setStringColorFromBrackets("red", "a{b}") == "a<color=red>b</color>")
    assert(TextUtil.ExtractChineseTxt("a骰b子1") == "骰子")
    assert(TextUtil.splitToSingleWorld("abc", "") == "a\nb\nc")
    -- U+2701 lies inside the dingbat band and goes; U+2700, its bound, stays.
    assert(TextUtil.filterUtf8AndEmoji("a\226\156\129\226\156\128😀b") == "a\226\156\128b")
    assert(TextUtil.strContains("dice", "ic") and not TextUtil.strContains("dice", "x"))
end

function cases.NumberTextsLoseDecimalsWithoutRounding()
    assert(TextUtil.cutStringWithN("3.14159", 2) == "3.14")
    assert(TextUtil.cutStringWithN("3.14159", 0) == "3")
    assert(TextUtil.cutStringWithN("3.1", 3) == "3.1" and TextUtil.cutStringWithN("42", 2) == "42")
    assert(TextUtil.getSubString("abcdef", 1, 3) == "bcd")
    assert(not pcall(TextUtil.getSubString, "abc", 2, 5))
end

return cases

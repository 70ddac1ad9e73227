-- Where the sample asks for updates: the folder that holds the update server's "update.json". Empty asks
-- nowhere, and the sample plays what its package holds.
return {
    address = "",
}

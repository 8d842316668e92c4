-- The sample game's use of the game connection: connect, log in, show the reply.
local pb = require("pb")
local protoc = require("protoc")

local NetworkManager = KDV.Network.NetworkManager
local NetworkHelper = KDV.Network.NetworkHelper

local GameNet = {}
GameNet.LOGIN_CMD = "Login.Request"
GameNet.lastReply = nil
GameNet.lastDisconnect = nil

local protoLoaded = false
local function LoadProto()
    if protoLoaded then return end
    protoc.new():load(require("Net.LoginProto"), "login.proto")
    protoLoaded = true
end

local function OnConnected()
    NetworkHelper.Log("sample login as " .. GameNet.account)
    local bytes = pb.encode("sample.LoginRequest", {
        account = GameNet.account, server_id = GameNet.serverId, client_version = "1.0.0" })
    NetworkManager.Instance():SendMessage(GameNet.LOGIN_CMD, bytes)
end

local function OnConnectFailed(attempted)
    NetworkHelper.LogError("sample connect failed, attempted=" .. tostring(attempted))
end

local function OnDisconnected(reason)
    GameNet.lastDisconnect = reason
end

local function OnMessage(cmd, data)
    if cmd ~= GameNet.LOGIN_CMD then return end
    local reply = pb.decode("sample.LoginReply", data)
    GameNet.lastReply = reply
    NetworkHelper.Log(string.format("sample login reply: account=%s server=%d version=%s",
        reply.account, reply.server_id, reply.client_version))
end

function GameNet.Start(ip, port, account, serverId)
    LoadProto()
    GameNet.account = account or "player"
    GameNet.serverId = serverId or 1
    local manager = NetworkManager.Instance()
    manager:RegisterEvent(OnConnected, OnConnectFailed, OnDisconnected, OnMessage)
    manager:Connect(ip, port)
end

function GameNet.Stop()
    NetworkManager.Instance():DisConnect(KDV.Network.DisconnectType.Initiative)
end

return GameNet
